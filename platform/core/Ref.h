#pragma once
#include <memory>

// A handle to an engine object that knows when the object is gone: hold a
// Ref, not a raw pointer, across frames and callbacks, because a collision or
// click handler may destroy either side.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes a live object (or null).
  Ref(T* object) : ptr_(object), token_(object ? object->LifeToken() : std::weak_ptr<void>{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or null once it has been destroyed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

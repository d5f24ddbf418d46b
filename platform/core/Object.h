#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <string>

// Base of everything the engine owns and game code may hold a Ref to.
class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own id and liveness token.
  Object(const Object& other) : name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  // Objects and their tokens come from the ObjectPool: a scene load makes and frees thousands.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  // An over-aligned object (none so far) takes the general heap, which honours its alignment.
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(block, size, align);
  }

  // Unique id for the life of the process.
  std::uint64_t GetInstanceID() const { return id_; }
  // Expires when the object is deleted; Ref watches it.
  std::weak_ptr<void> LifeToken() const { return token_; }

 protected:
  std::string name_;

 private:
  static std::uint64_t NextId();
  static std::shared_ptr<char> NewToken();
  std::uint64_t id_ = NextId();
  std::shared_ptr<char> token_ = NewToken();
};

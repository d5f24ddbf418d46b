#pragma once
#include <unordered_map>

#include "platform/core/Ref.h"

class Object;

// Old-to-new object map of one Instantiate: Refs into the copied tree are
// redirected to the copy, Refs outside it are kept.
class CloneMap {
 public:
  // Records that copy replaces original.
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of an object of the copied tree, or null for an object outside it.
  Object* CopyOf(const Object* original) const {
    auto it = map_.find(original);
    return it != map_.end() ? it->second : nullptr;
  }
  // The copy of an object of the tree, or the object itself.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* p = ref.get()) {
      auto it = map_.find(p);
      if (it != map_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

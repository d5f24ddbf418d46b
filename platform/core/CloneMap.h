#pragma once
#include <unordered_map>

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

 private:
  std::unordered_map<const Object*, Object*> map_;
};

#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class Object;

// Old-to-new object map of one Instantiate: Refs into the copied tree are
// redirected to the copy, Refs outside it are kept. A copy adds every entry
// before it looks any up, so the map is a flat list sorted once at the first
// lookup: a tall tree costs no allocation per object.
class CloneMap {
 public:
  // Room for the entries of a tree of about that many objects and components.
  void Reserve(std::size_t n) { entries_.reserve(n); }
  // Records that copy replaces original.
  void Add(const Object* original, Object* copy) {
    entries_.emplace_back(original, copy);
    sorted_ = false;
  }
  // The copy of an object of the copied tree, or null for an object outside it.
  Object* CopyOf(const Object* original) const {
    if (!sorted_) {
      std::sort(entries_.begin(), entries_.end(),
                [](const Entry& a, const Entry& b) { return std::less<>()(a.first, b.first); });
      sorted_ = true;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), original,
                               [](const Entry& e, const Object* key) { return std::less<>()(e.first, key); });
    return it != entries_.end() && it->first == original ? it->second : nullptr;
  }

 private:
  using Entry = std::pair<const Object*, Object*>;
  mutable std::vector<Entry> entries_;
  mutable bool sorted_ = true;
};

#include "tower/StrippedLayerCache.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
struct Entry {
  // Refs, not pointers: a template rebuilt at the same address must not match its old copy.
  Ref<GameObject> original;
  Ref<GameObject> copy;
  int key;
};

struct State {
  std::vector<Entry> entries;
  // Combinations, most recently used last.
  std::vector<int> keys;
};

State& S() {
  static State s;
  return s;
}

void Forget(int key) {
  auto& entries = S().entries;
  for (Entry& e : entries)
    if (e.key == key && e.copy) Destroy(e.copy.get());
  std::erase_if(entries, [key](const Entry& e) { return e.key == key; });
}

// Marks key as just used; drops the combination used longest ago when there are too many.
void Touch(int key) {
  auto& keys = S().keys;
  std::erase(keys, key);
  keys.push_back(key);
  if (keys.size() <= StrippedLayerCache::kKept) return;
  const int oldest = keys.front();
  keys.erase(keys.begin());
  Forget(oldest);
}
}  // namespace

const GameObject* StrippedLayerCache::Get(const GameObject& original, int key, const Removes& removes) {
  State& s = S();
  // Templates die with the engine (tests, shutdown) and when their content is registered again.
  std::erase_if(s.entries, [](const Entry& e) { return !e.original || !e.copy; });
  Touch(key);
  for (const Entry& e : s.entries)
    if (e.key == key && e.original.get() == &original) return e.copy.get();
  GameObject* copy = World::Instantiate(original, nullptr, World::kTemplateScene);
  std::vector<GameObject*> doomed;
  for (Transform* t : copy->transform()->children())
    if (removes(*t->gameObject())) doomed.push_back(t->gameObject());
  for (GameObject* child : doomed) {
    child->transform()->SetParent(nullptr, false);
    Destroy(child);
  }
  s.entries.push_back({const_cast<GameObject*>(&original), copy, key});
  return copy;
}

void StrippedLayerCache::Clear() {
  for (Entry& e : S().entries)
    if (e.copy) Destroy(e.copy.get());
  S().entries.clear();
  S().keys.clear();
}

std::size_t StrippedLayerCache::size() {
  std::size_t n = 0;
  for (const Entry& e : S().entries)
    if (e.original && e.copy) ++n;
  return n;
}

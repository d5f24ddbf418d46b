/*
 * Registers scenes by build index or by name and switches between them. LoadScene only notes a
 * pending entry, which FlushPendingLoad carries out later, while LoadSceneNow loads at once. Both
 * end in Perform, which tells the unloading listeners, replaces the world's active scene, runs the
 * builder inside a batch, checks the wiring and then tells the loaded listeners.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/SceneCheck.h"
#include "platform/core/World.h"

namespace {
struct Entry {
  Scene scene;
  SceneManager::Builder builder;
};

struct State {
  std::vector<Entry> build;
  std::vector<Entry> named;
  std::optional<Entry> pending;
  Scene active;
  std::vector<std::function<void(const Scene&)>> loaded, unloading;
};

State& S() {
  static State s;
  return s;
}

// Build scenes win over named ones, and among equal names in one list the earliest entry wins.
const Entry* FindEntry(std::string_view name) {
  for (const auto& e : S().build)
    if (e.builder && e.scene.name == name) return &e;
  for (const auto& e : S().named)
    if (e.scene.name == name) return &e;
  return nullptr;
}

void Perform(const Entry& e) {
  State& s = S();
  // Iterates over a copy, so a listener may add another without invalidating the loop; the new one
  // is first called at a later load.
  for (auto& f : std::vector(s.unloading)) f(s.active);
  const int handle = World::ReplaceActiveScene();
  s.active = e.scene;
  // Registered entries carry handle 0; the real one comes from the world with the new scene.
  s.active.handle = handle;
  Log::Info("scene loaded: " + e.scene.name);
  World::BeginBatch();
  e.builder();
  World::EndBatch();
  // After the wake: operations registered in constructors and Awake are all in place.
  SceneCheck::Report(SceneCheck::Run(e.scene.name));
  for (auto& f : std::vector(s.loaded)) f(s.active);
}
}  // namespace

void SceneManager::SetBuildScene(int index, std::string name, Builder builder) {
  auto& b = S().build;
  if (index < 0) return;
  // Registering index 2 first creates slots 0 to 2, leaving 0 and 1 without a builder; lookups by
  // name and LoadScene refuse such slots.
  if (static_cast<int>(b.size()) <= index) b.resize(static_cast<std::size_t>(index) + 1);
  b[static_cast<std::size_t>(index)] = {{index, std::move(name), 0}, std::move(builder)};
}

void SceneManager::AddNamedScene(std::string name, Builder builder) {
  S().named.push_back({{-1, std::move(name), 0}, std::move(builder)});
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
  for (const auto& e : S().build)
    if (e.scene.name == name) return e.scene.buildIndex;
  return -1;
}

bool SceneManager::HasScene(std::string_view name) { return FindEntry(name) != nullptr; }

bool SceneManager::LoadScene(int buildIndex) {
  const auto& b = S().build;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size()) || !b[static_cast<std::size_t>(buildIndex)].builder) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Another request before the flush replaces this one.
  S().pending = b[static_cast<std::size_t>(buildIndex)];
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) {
    Log::Error("no scene named " + std::string(name));
    return false;
  }
  S().pending = *e;
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) return false;
  // A copy, because the builder or a listener may register scenes and so reallocate the vector
  // that e points into.
  Entry copy = *e;
  S().pending.reset();
  Perform(copy);
  return true;
}

bool SceneManager::FlushPendingLoad() {
  if (!S().pending) return false;
  Entry e = std::move(*S().pending);
  // Cleared before Perform, so a LoadScene called during the load stays pending for the next
  // flush.
  S().pending.reset();
  Perform(e);
  return true;
}

bool SceneManager::loadPending() { return S().pending.has_value(); }

const Scene& SceneManager::GetActiveScene() { return S().active; }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  S().loaded.push_back(std::move(listener));
}

void SceneManager::AddSceneUnloadingListener(std::function<void(const Scene&)> listener) {
  S().unloading.push_back(std::move(listener));
}

void SceneManager::Reset() { S() = State{}; }

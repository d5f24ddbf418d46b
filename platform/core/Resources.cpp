/*
 * Finds packaged files under the search paths, keeps the registry of object templates and picks
 * the folder for persistent data. It all hangs on one static State, created at first use.
 * Registering a template stores its builder; the first LoadTemplate runs it and keeps a Ref to the
 * root, which later loads return while it lives. File lookups go through Locate, which turns away
 * absolute paths and those with a parent step.
 */
#include "platform/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/AssetCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace fs = std::filesystem;

namespace {
struct TemplateEntry {
  Resources::TemplateBuilder builder;
  Ref<GameObject> built;
  Resources::TemplateRootFactory makeRoot;  // empty: a plain object
};

struct State {
  std::vector<fs::path> paths;
  std::map<std::string, TemplateEntry, std::less<>> templates;
  fs::path persistent;
};

State& S() {
  static State s;
  return s;
}

// A ".." anywhere counts, even where the path would stay inside: "a/../b" is refused too.
bool Escapes(const fs::path& p) {
  if (p.is_absolute()) return true;
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}
}  // namespace

void Resources::SetSearchPaths(std::vector<fs::path> paths) { S().paths = std::move(paths); }
const std::vector<fs::path>& Resources::searchPaths() { return S().paths; }

std::optional<fs::path> Resources::Locate(std::string_view resourcePath) {
  const fs::path rel(resourcePath);
  if (rel.empty() || Escapes(rel)) return std::nullopt;
  for (const auto& base : S().paths) {
    std::error_code ec;
    const fs::path full = base / rel;
    // With the error_code overload a failing lookup does not throw; the search moves on to the
    // next folder.
    if (fs::is_regular_file(full, ec)) return full;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
  const auto full = Locate(resourcePath);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Resources::RegisterTemplate(std::string name, TemplateBuilder builder) {
  RegisterTemplate(std::move(name), std::move(builder), {});
}

// A tree built from the template being replaced goes with it, not at shutdown.
void Resources::RegisterTemplate(std::string name, TemplateBuilder builder, TemplateRootFactory makeRoot) {
  auto& entry = S().templates[std::move(name)];
  if (GameObject* old = entry.built.get()) Destroy(old);
  entry = {std::move(builder), nullptr, std::move(makeRoot)};
}

bool Resources::HasTemplate(std::string_view name) { return S().templates.find(name) != S().templates.end(); }

GameObject* Resources::LoadTemplate(std::string_view name) {
  // The iterator is used again after the builder has run. Should the builder register other
  // templates, it stays valid, as inserting into a map moves no entries.
  auto it = S().templates.find(name);
  if (it == S().templates.end()) {
    Log::WarningOnce("template:" + std::string(name), "no object template named " + std::string(name));
    return nullptr;
  }
  if (GameObject* g = it->second.built.get()) return g;
  // Covers both the root factory and the builder, so that what they create belongs to the template
  // scene like the root.
  World::PushCreationScene(World::kTemplateScene);
  GameObject* root = it->second.makeRoot ? it->second.makeRoot(std::string(name)) : nullptr;
  // Reached without a factory, and also when the factory returned null.
  if (!root) root = World::NewObject(std::string(name), World::kTemplateScene);
  it->second.builder(*root);
  World::PopCreationScene();
  it->second.built = root;
  return root;
}

void Resources::ClearBuiltTemplates() {
  // Only the Refs are dropped here; the trees themselves are not destroyed.
  for (auto& [name, entry] : S().templates) entry.built = nullptr;
}

std::size_t Resources::UnloadUnusedAssets() {
  const std::size_t dropped = AssetCache::DropUnused();
  Log::Info("released " + std::to_string(dropped) + " unused assets; " + std::to_string(AssetCache::size()) +
            " still in use");
  return dropped;
}

fs::path Resources::DefaultPersistentDataPath() {
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "torvel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/torvel";
  return fs::current_path() / "torvel-data";
}

const fs::path& Resources::persistentDataPath() {
  if (S().persistent.empty()) S().persistent = DefaultPersistentDataPath();
  std::error_code ec;
  // Runs on every call, so a folder deleted meanwhile is made again; a failure is ignored and the
  // path returned regardless.
  fs::create_directories(S().persistent, ec);
  return S().persistent;
}

void Resources::SetPersistentDataPath(fs::path path) { S().persistent = std::move(path); }

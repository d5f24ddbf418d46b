#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// Packaged files by resource path, object templates by name, and the
// persistent data folder.
class Resources final {
 public:
  using TemplateBuilder = std::function<void(GameObject& root)>;
  using TemplateRootFactory = std::function<GameObject*(std::string name)>;

  // Folders searched in order for packaged files (data/, then generated files).
  static void SetSearchPaths(std::vector<std::filesystem::path> paths);
  static const std::vector<std::filesystem::path>& searchPaths();
  // Full path of a packaged file; nullopt when absent or when the path
  // tries to leave the packaged folders.
  static std::optional<std::filesystem::path> Locate(std::string_view resourcePath);
  // Whole text of a packaged file; nullopt when absent or unreadable.
  static std::optional<std::string> LoadText(std::string_view resourcePath);

  // Registers how to build a template; it is built on first load.
  static void RegisterTemplate(std::string name, TemplateBuilder builder);
  // Same, with the root made by makeRoot (a UI template's root needs a RectTransform: GameObject::CreateWith).
  static void RegisterTemplate(std::string name, TemplateBuilder builder, TemplateRootFactory makeRoot);
  // The template root (inactive copy source), or null (logged once) when unknown.
  static GameObject* LoadTemplate(std::string_view name);
  static bool HasTemplate(std::string_view name);
  // Forgets built templates so they are rebuilt on next load (tests).
  static void ClearBuiltTemplates();
  // Drops the loaded clips, pictures and meshes that nothing references any more. Registered
  // templates stay built, and with them everything they hold: building the game scene's again
  // costs more than the memory they keep. Returns how many assets went.
  static std::size_t UnloadUnusedAssets();

  // The folder for saves and imported files; created on demand.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // $XDG_DATA_HOME/torvel, else ~/.local/share/torvel.
  static std::filesystem::path DefaultPersistentDataPath();
};

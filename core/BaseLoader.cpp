#include "core/BaseLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Resources.h"
#include "services/Debug.h"

namespace fs = std::filesystem;

namespace {
// A file name from outside must stay inside its folder.
bool EscapesFolder(const std::string& name) {
  const fs::path p(name);
  if (p.empty() || p.is_absolute()) return true;
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}
}  // namespace

std::optional<std::string> BaseLoader::LoadTextResource(std::string_view resourceName) {
  if (resourceName.empty()) return std::nullopt;
  for (const char* ext : {".csv", ".txt", ".bytes", ".json"}) {
    if (auto text = Resources::LoadText(std::string(resourceName) + ext)) return text;
  }
  return std::nullopt;
}

bool BaseLoader::loadFile(const std::string& filename) {
  const std::string folder = Resources::persistentDataPath().string();
  _filename = _basename.empty() ? folder + "/" + filename : folder + "/" + _basename + "/" + filename;
  if (EscapesFolder(filename) || (!_basename.empty() && EscapesFolder(_basename))) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : the name leaves the data folder");
    return false;
  }
  return loadFileImpl(_filename);
}

bool BaseLoader::loadFileFromStreaming(const std::string& filename) {
  const std::string name = filename.find('.') == std::string::npos ? filename + ".asset" : filename;
  const std::string archive = Resources::searchPaths().empty() ? std::string() : Resources::searchPaths()[0].string();
  _filename = "jar:file://" + archive + "!/assets/" + name;
  // The installed archive's assets are the packaged data folder on desktop.
  const auto bytes = Resources::LoadText(name);
  if (!bytes) return false;
  _filelength = static_cast<std::int64_t>(bytes->size());
  return loadData(*bytes);
}

bool BaseLoader::loadFileFromResources(const std::string& filename) {
  const std::size_t dot = filename.rfind('.');
  std::string resource;
  if (dot == std::string::npos) {
    resource = filename;
    _filename = "assets/Resources/" + filename + ".asset";
  } else {
    resource = filename.substr(0, dot);
    _filename = "assets/Resources/" + filename;
  }
  return loadAssetImpl(LoadTextResource(resource));
}

bool BaseLoader::loadFileImpl(const std::string& fullpath) {
  std::error_code ec;
  if (!fs::is_regular_file(fullpath, ec)) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : no such file");
    return false;
  }
  std::ifstream in(fullpath, std::ios::binary);
  if (!in) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : cannot open for reading");
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : read failed");
    return false;
  }
  _filelength = static_cast<std::int64_t>(bytes.size());
  return loadData(bytes);
}

bool BaseLoader::loadAssetImpl(const std::optional<std::string>& asset) {
  if (!asset) {
    Debug::LogWarning("[BaseLoader] load asset error: " + _filename);
    return false;
  }
  _filelength = static_cast<std::int64_t>(asset->size());
  return loadData(*asset);
}

bool BaseLoader::loadData(std::string_view) { return true; }

/*
 * Finds a table's bytes in the data folder or among the packaged files, reads them whole and
 * passes them to the virtual loadData, whose answer becomes the result of the load. Each public
 * load sets _filename before reading, because the later steps name it in their messages. When no
 * bytes can be had, the failure is logged and loadData is not called, so _filelength keeps its
 * earlier value.
 */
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
  // Judged by whole path components: "a/../b" is refused although it ends up inside, while "a..b"
  // passes. An empty name counts as escaping.
  const fs::path p(name);
  if (p.empty() || p.is_absolute()) return true;
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

// The order is the preference: when both exist, the .csv file is taken before the .txt one.
constexpr const char* kTextExtensions[] = {".csv", ".txt", ".bytes", ".json"};

std::vector<std::string> TextResourceFiles(std::string_view resourceName) {
  std::vector<std::string> files;
  for (const char* ext : kTextExtensions) files.push_back(std::string(resourceName) + ext);
  return files;
}

// "a", "a or b", "a, b or c".
std::string OrList(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}
}  // namespace

std::string BaseLoader::SearchedFor(const std::vector<std::string>& files) {
  std::vector<std::string> folders;
  for (const fs::path& folder : Resources::searchPaths()) folders.push_back(folder.string());
  if (folders.empty()) return "no folder of packaged files is set";
  return "no " + OrList(files) + " in " + OrList(folders);
}

bool BaseLoader::loadPackaged(const std::string& asked, const std::vector<std::string>& files) {
  // The first file located settles the load; if it then cannot be read or parsed, the remaining
  // names are not tried.
  for (const std::string& file : files) {
    const auto path = Resources::Locate(file);
    if (!path) continue;
    _filename = path->string();
    return loadAssetImpl(Resources::LoadText(file));
  }
  _filename = asked;
  Debug::LogError("[BaseLoader] " + asked + " is missing: " + SearchedFor(files) + "; it reads as empty");
  return false;
}

bool BaseLoader::loadFile(const std::string& filename) {
  const std::string folder = Resources::persistentDataPath().string();
  _filename = _basename.empty() ? folder + "/" + filename : folder + "/" + _basename + "/" + filename;
  // The base name is tested only when set, since EscapesFolder refuses an empty name and an unset
  // one is legitimate here.
  if (EscapesFolder(filename) || (!_basename.empty() && EscapesFolder(_basename))) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : the name leaves the data folder");
    return false;
  }
  return loadFileImpl(_filename);
}

// The installed archive's assets are the packaged data folder on desktop.
bool BaseLoader::loadFileFromStreaming(const std::string& filename) {
  const std::string name = filename.find('.') == std::string::npos ? filename + ".asset" : filename;
  return loadPackaged(name, {name});
}

bool BaseLoader::loadFileFromResources(const std::string& filename) {
  const std::size_t dot = filename.rfind('.');
  // Only the last extension is cut, and it does not steer the search: "a.json" becomes "a" and
  // still loads a.csv if that exists. A bare ".csv" leaves nothing and is refused below.
  const std::string resource = dot == std::string::npos ? filename : filename.substr(0, dot);
  if (resource.empty() || EscapesFolder(resource)) {
    _filename = filename;
    Debug::LogError("[BaseLoader] " + filename + " is refused: the name leaves the packaged folders");
    return false;
  }
  return loadPackaged(filename, TextResourceFiles(resource));
}

bool BaseLoader::loadFileImpl(const std::string& fullpath) {
  std::error_code ec;
  // The error_code overload reports trouble as false instead of throwing; a directory also ends
  // here.
  if (!fs::is_regular_file(fullpath, ec)) {
    Debug::LogError("[BaseLoader] load file (" + _filename + ") error : no such file");
    return false;
  }
  // Binary mode keeps line endings untranslated, so the length below matches the bytes on disk.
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
  // Set before loadData runs, so an override can already rely on filelength().
  _filelength = static_cast<std::int64_t>(bytes.size());
  return loadData(bytes);
}

bool BaseLoader::loadAssetImpl(const std::optional<std::string>& asset) {
  // Only an absent value fails; an empty file goes on to loadData with length 0.
  if (!asset) {
    Debug::LogError("[BaseLoader] " + _filename + " cannot be read; it reads as empty");
    return false;
  }
  _filelength = static_cast<std::int64_t>(asset->size());
  return loadData(*asset);
}

// Accepts and drops the bytes, so a subclass that does not override this still reports success.
bool BaseLoader::loadData(std::string_view) { return true; }

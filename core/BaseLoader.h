#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a table's bytes come from: the persistent data folder, the packaged
// streaming folder or the packaged text resources. Subclasses interpret the
// bytes in loadData.
class BaseLoader {
 public:
  explicit BaseLoader(std::string basename) : _basename(std::move(basename)) {}
  virtual ~BaseLoader() = default;

  // From the persistent data folder (under the base name's sub-folder when set).
  bool loadFile(const std::string& filename);
  // From the packaged streaming folder; a name without "." gets ".asset".
  bool loadFileFromStreaming(const std::string& filename);
  // From the packaged text resource named after the file without its extension.
  bool loadFileFromResources(const std::string& filename);

  // Path, address or resource path of the latest load attempt (for messages).
  const std::string& filename() const { return _filename; }
  // Byte length of the data last handed to loadData.
  std::int64_t filelength() const { return _filelength; }

  // The text resource of that name: the packaged file of that name with one
  // of the text extensions (.csv, .txt, .bytes, .json), or none.
  static std::optional<std::string> LoadTextResource(std::string_view resourceName);

 protected:
  virtual bool loadFileImpl(const std::string& fullpath);
  virtual bool loadAssetImpl(const std::optional<std::string>& asset);
  virtual bool loadData(std::string_view bytes);

  std::string _basename;
  std::int64_t _filelength = 0;
  std::string _filename;
};

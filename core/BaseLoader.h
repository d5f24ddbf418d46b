#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // For messages: the path of the file the latest load read (or tried to
  // read), or the name asked for when no file of that name was found.
  const std::string& filename() const { return _filename; }
  // filename(), or what the bytes were when they came from memory, for messages.
  std::string source() const { return _filename.empty() ? "(a table read from memory)" : _filename; }
  // Byte length of the data last handed to loadData.
  std::int64_t filelength() const { return _filelength; }

  // Where packaged files that are not there were looked for, for a message:
  // "no a.csv or a.txt in <folder> or <folder>".
  static std::string SearchedFor(const std::vector<std::string>& files);

 protected:
  virtual bool loadFileImpl(const std::string& fullpath);
  virtual bool loadAssetImpl(const std::optional<std::string>& asset);
  virtual bool loadData(std::string_view bytes);

  std::string _basename;
  std::int64_t _filelength = 0;
  std::string _filename;

 private:
  // Loads the first of the packaged files found; logs which were looked for when none is.
  bool loadPackaged(const std::string& asked, const std::vector<std::string>& files);
};

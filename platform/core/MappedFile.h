#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

// A whole file mapped read-only into memory. The system reads its pages as they are touched and may
// drop them again, so a large file of which little is used (a font with tens of thousands of glyphs)
// costs the process only the pages it reads.
class MappedFile {
 public:
  // Null when the file cannot be opened or mapped, or is empty.
  static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

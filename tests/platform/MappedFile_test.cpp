/*
 * Checks that a mapping keeps a file's bytes readable after the file is deleted, and that a
 * missing file, an empty file and a directory all open as null.
 */
#include "platform/core/MappedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ScratchDir.h"

namespace {
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(MappedFileTest, HoldsTheFilesBytesAfterTheFileIsGone) {
  ScratchDir dir("mapped");
  // The explicit length of 18 keeps the embedded null; without it the string would end after "a
  // font".
  const std::string bytes("a font\0with nulls\xff", 18);
  Write(dir.path() / "face.ttf", bytes);
  const auto mapped = MappedFile::Open(dir.path() / "face.ttf");
  ASSERT_TRUE(mapped);
  std::filesystem::remove(dir.path() / "face.ttf");
  ASSERT_EQ(mapped->size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
}

TEST(MappedFileTest, NothingToMapIsNull) {
  ScratchDir dir("mapped");
  Write(dir.path() / "empty.ttf", "");
  for (const char* name : {"missing.ttf", "empty.ttf", "."}) EXPECT_FALSE(MappedFile::Open(dir.path() / name)) << name;
}
}  // namespace

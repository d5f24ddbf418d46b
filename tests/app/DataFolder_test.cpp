/*
 * Checks where the game looks for its tables, using throwaway folder trees. A folder counts once
 * it holds the marker file, and the binary's path need only be a path: no such file is created.
 */
#include "app/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
class DataFolderTest : public ::testing::Test {
 protected:
  // A data folder at root/relative (its tables' marker file), returned as a path.
  fs::path Tables(const std::string& relative) const {
    const fs::path folder = root.path() / relative;
    fs::create_directories(folder);
    std::ofstream(folder / DataFolder::kMarker) << "NULL\n";
    return folder;
  }
  ScratchDir root{"datafolder"};
};

TEST_F(DataFolderTest, TheEnvironmentComesFirstThenAnInstalledTreeThenTheBuildsStagedCopy) {
  const fs::path binary = root.path() / "prefix" / "bin" / "torvel";
  fs::create_directories(binary.parent_path());
  EXPECT_EQ(DataFolder::Find(binary, nullptr), fs::path()) << "nothing yet";

  // Folders are added from the lowest rank to the highest and the earlier ones stay, so each
  // lookup shows the newcomer winning over those before it.
  const fs::path staged = Tables("prefix/bin/share/torvel");
  EXPECT_EQ(DataFolder::Find(binary, nullptr), staged);
  const fs::path installed = Tables("prefix/share/torvel");
  EXPECT_EQ(DataFolder::Find(binary, nullptr), installed);
  const fs::path chosen = Tables("mine");
  EXPECT_EQ(DataFolder::Find(binary, chosen.c_str()), chosen);
}

TEST_F(DataFolderTest, AnEnvironmentValueThatHoldsNoTablesIsPassedOver) {
  const fs::path binary = root.path() / "bin" / "torvel";
  const fs::path installed = Tables("share/torvel");
  // Empty, absent, and present but without a marker of its own: the root only has one deeper down,
  // in share/torvel.
  for (const std::string& value : {std::string(""), (root.path() / "missing").string(), root.path().string()})
    EXPECT_EQ(DataFolder::Find(binary, value.c_str()), installed) << "'" << value << "'";
}
}  // namespace

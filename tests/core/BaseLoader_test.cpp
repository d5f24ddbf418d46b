/*
 * Exercises loading text from packaged resources, the persistent folder and streaming names,
 * mostly through CSV and once through a small loader defined in a test. The fixture builds both
 * folders in a scratch directory and points Resources at them; tests then write files there and
 * load them by name. Those paths and the logs are shared by the whole program, so they are set up
 * before and put back after each test. A failed load returns false, leaves the earlier grid in
 * place and names the file in the log.
 */
#include "core/BaseLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CSV.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
class BaseLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "packaged");
    fs::create_directories(dir_ / "persistent" / "sub");
    // The search folders are kept so TearDown can hand them back; the persistent path is not saved
    // and simply goes back to empty.
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({dir_ / "packaged"});
    Resources::SetPersistentDataPath(dir_ / "persistent");
    Debug::ClearLog();
    Log::Clear();
  }
  void TearDown() override {
    Resources::SetSearchPaths(savedPaths_);
    Resources::SetPersistentDataPath({});
  }
  void Write(const fs::path& p, const std::string& bytes) {
    // Binary mode writes the bytes as given, which the UTF-16 data and the exact file lengths
    // below rely on.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }

  // Must stay above dir_: members are initialised in the order they are declared, and dir_ takes
  // its value from scratch_.path().
  ScratchDir scratch_{"loader"};
  const fs::path dir_ = scratch_.path();
  std::vector<fs::path> savedPaths_;
};

TEST_F(BaseLoaderTest, ResourcesAreLookedUpByTheNameWithoutItsExtension) {
  // The resource "table" is whatever text file carries that name.
  Write(dir_ / "packaged" / "table.txt", "h,v\nr,3\n");
  CSV csv;
  ASSERT_TRUE(csv.loadFileFromResources("table.csv"));
  // Messages about the table name the file that was read.
  EXPECT_EQ(csv.filename(), (dir_ / "packaged" / "table.txt").string());
  // Two lines of four bytes each, "h,v" and "r,3" with their line ends, make 8.
  EXPECT_EQ(csv.filelength(), 8);
  EXPECT_EQ(csv.getInt(1, "v"), 3);

  CSV bare;
  ASSERT_TRUE(bare.loadFileFromResources("table"));
  EXPECT_EQ(bare.filename(), (dir_ / "packaged" / "table.txt").string());

  CSV dotted;
  Write(dir_ / "packaged" / "my.table.csv", "h,v\nr,4\n");
  // Only the last extension is dropped, so my.table.bytes is looked up as my.table and finds
  // my.table.csv.
  ASSERT_TRUE(dotted.loadFileFromResources("my.table.bytes"));
  EXPECT_EQ(dotted.getInt(1, "v"), 4);
}

TEST_F(BaseLoaderTest, AMissingResourceNamesTheFilesAndFoldersSearchedAndLeavesTheTableEmpty) {
  const fs::path packaged = dir_ / "packaged";
  const fs::path generated = dir_ / "generated";
  fs::create_directories(generated);
  struct Case {
    std::vector<fs::path> folders;
    const char* asked;
    std::string said;
  };
  // The three cases cover one folder, two folders joined by "or", and no folder at all, which has
  // a message of its own.
  const std::vector<Case> cases = {
      {{packaged},
       "absent.csv",
       "[Error] [BaseLoader] absent.csv is missing: no absent.csv, absent.txt, absent.bytes or absent.json in " +
           packaged.string() + "; it reads as empty"},
      {{packaged, generated},
       "absent",
       "no absent.csv, absent.txt, absent.bytes or absent.json in " + packaged.string() + " or " + generated.string()},
      {{}, "absent.csv", "absent.csv is missing: no folder of packaged files is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Debug::ClearLog();
    Resources::SetSearchPaths(c.folders);
    CSV csv;
    EXPECT_FALSE(csv.loadFileFromResources(c.asked));
    EXPECT_EQ(DebugLog::LinesWith(c.said), 1);
    EXPECT_EQ(DebugLog::LinesWith("assets/Resources"), 0) << "no path that exists on no system";
    // With no file found there is no path to give, so filename() holds the name as it was asked
    // for.
    EXPECT_EQ(csv.filename(), c.asked);
    EXPECT_EQ(csv.getCount(), 0);
  }
  Resources::SetSearchPaths({packaged});
  CSV csv;
  EXPECT_FALSE(csv.loadFileFromResources("../escape.csv"));
}

TEST_F(BaseLoaderTest, PersistentFilesLoadUnderTheBaseNameAndBadPathsAreRefused) {
  Write(dir_ / "persistent" / "top.csv", "h,v\nr,1\n");
  CSV csv;
  ASSERT_TRUE(csv.loadFile("top.csv"));
  EXPECT_EQ(csv.filename(), (dir_ / "persistent").string() + "/top.csv");
  EXPECT_EQ(csv.getInt(1, "v"), 1);

  EXPECT_FALSE(csv.loadFile("missing.csv"));
  EXPECT_TRUE(
      DebugLog::Has("[Error] [BaseLoader] load file (" + (dir_ / "persistent").string() + "/missing.csv) error : "));
  EXPECT_EQ(csv.getInt(1, "v"), 1);  // a failed load keeps the old grid

  // This file really exists just above the persistent folder, so both refusals below come from the
  // check on the path and not from a missing file.
  Write(dir_ / "secret.csv", "h,v\nr,9\n");
  EXPECT_FALSE(csv.loadFile("../secret.csv"));
  EXPECT_FALSE(csv.loadFile((dir_ / "secret.csv").string()));
  EXPECT_EQ(csv.getInt(1, "v"), 1);

  // A loader with a base name reads from that sub-folder.
  class SubLoader : public BaseLoader {
   public:
    SubLoader() : BaseLoader("sub") {}
    std::string got;

   protected:
    // The bytes arrive as a view, so they are copied into got to be readable after loadFile
    // returns.
    bool loadData(std::string_view bytes) override {
      got.assign(bytes);
      return true;
    }
  } sub;
  Write(dir_ / "persistent" / "sub" / "f.txt", "abc");
  ASSERT_TRUE(sub.loadFile("f.txt"));
  EXPECT_EQ(sub.filename(), (dir_ / "persistent").string() + "/sub/f.txt");
  EXPECT_EQ(sub.got, "abc");
  EXPECT_EQ(sub.filelength(), 3);
}

TEST_F(BaseLoaderTest, Utf16WithByteOrderMarkIsDecodedAndBadBytesFailWithoutTouchingTheGrid) {
  const std::string utf8 = "h,v\nr,\xC3\xA9\xF0\x9F\x8E\x83\n";  // é and a jack-o'-lantern (surrogate pair)
  // The mark FE FF announces big-endian text, so the loop writes the high byte of each unit first.
  // U+00E9 becomes 00 E9, and U+1F383 takes two units, D83C and DF83.
  std::string utf16 = "\xFE\xFF";
  for (char16_t u : std::u16string(u"h,v\nr,\u00E9\U0001F383\n")) {
    utf16 += static_cast<char>(u >> 8);
    utf16 += static_cast<char>(u & 0xFF);
  }
  CSV csv;
  ASSERT_TRUE(csv.loadDataPublic(utf16));
  EXPECT_EQ(csv.data(), utf8);
  EXPECT_EQ(csv.getString(1, "v"), "\xC3\xA9\xF0\x9F\x8E\x83");

  // The lengths are passed explicitly because a plain C string would end at the first NUL byte.
  EXPECT_FALSE(csv.loadDataPublic(std::string("\xFE\xFF\x00", 3)));              // odd length
  EXPECT_FALSE(csv.loadDataPublic(std::string("\xFE\xFF\xD8\x00\x00\x41", 6)));  // lone high surrogate
  EXPECT_TRUE(Log::Contains("[TextLoader] load data error : "));
  EXPECT_EQ(csv.getString(1, "v"), "\xC3\xA9\xF0\x9F\x8E\x83");

  // A packaged table that fails to decode is named.
  Write(dir_ / "packaged" / "odd.csv", std::string("\xFE\xFF\x00", 3));
  EXPECT_FALSE(csv.loadFileFromResources("odd.csv"));
  EXPECT_TRUE(Log::Contains("[TextLoader] load data error : " + (dir_ / "packaged" / "odd.csv").string() +
                            ": UTF-16 text with an odd number of bytes"));
}

TEST_F(BaseLoaderTest, Utf8ByteOrderMarkStaysInTheRowLabelOnly) {
  CSV csv;
  // The mark is not stripped and becomes part of cell 0,0. Named lookups skip column 0, so finding
  // "v" is not disturbed.
  ASSERT_TRUE(csv.loadDataPublic("\xEF\xBB\xBFid,v\n1,5\n"));
  EXPECT_EQ(csv.getString(0, 0), "\xEF\xBB\xBFid");
  EXPECT_EQ(csv.getInt(1, "v"), 5);
}

TEST_F(BaseLoaderTest, StreamingLoadsPackagedFilesAndAddsAssetToBareNames) {
  Write(dir_ / "packaged" / "stream.asset", "h,v\nr,6\n");
  CSV csv;
  // A name without an extension gets .asset, and no other extension is tried, as the single file
  // name in the message below shows.
  ASSERT_TRUE(csv.loadFileFromStreaming("stream"));
  EXPECT_EQ(csv.filename(), (dir_ / "packaged" / "stream.asset").string());
  EXPECT_EQ(csv.getInt(1, "v"), 6);
  EXPECT_FALSE(csv.loadFileFromStreaming("nothing"));
  EXPECT_EQ(DebugLog::LinesWith("[Error] [BaseLoader] nothing.asset is missing: no nothing.asset in " +
                                (dir_ / "packaged").string() + "; it reads as empty"),
            1);
  EXPECT_EQ(csv.getInt(1, "v"), 6) << "a failed load keeps the old grid";
}
}  // namespace

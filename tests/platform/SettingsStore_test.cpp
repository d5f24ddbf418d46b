#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file through a connection of its own, as the sqlite3 shell would.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Column 0 of every row of a query, read through a connection of its own.
std::vector<std::string> Rows(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.emplace_back(t ? t : "NULL");
      }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// What a power cut can leave of a save: the file itself, without its
// write-ahead log, whose last frames may not have reached the disk.
std::vector<std::string> MainFileRows(const fs::path& file) {
  ScratchDir copy("powercut");
  fs::copy_file(file, copy.path() / "settings.db");
  return Rows(copy.path() / "settings.db", "SELECT key || '=' || value FROM prefs ORDER BY key");
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("settings.db.corrupt-") &&
        !e.path().filename().string().ends_with("-wal"))
      out.push_back(e.path());
  return out;
}

// A disk that has filled up: from now on no file of this process may grow
// (RLIMIT_FSIZE at the size the write-ahead log has reached, with SIGXFSZ
// ignored so that a write fails with EFBIG instead of ending the process).
// Lift() or the end of the scope frees the disk again.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& file) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved_;
    full.rlim_cur = static_cast<rlim_t>(fs::file_size(file.string() + "-wal"));
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { Lift(); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = SIG_DFL;
  bool lifted_ = false;
};

std::size_t LinesWith(std::string_view text) {
  const std::vector<std::string> lines = Log::Recent(2000);
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_ / "settings.db";
    Log::Clear();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Clock::Release();
    // Back to the default: a later first use of PlayerPrefs would otherwise
    // create the data folder again inside this test's removed scratch folder.
    Resources::SetPersistentDataPath({});
  }
  ScratchDir scratch_{"store"};
  const fs::path dir_ = scratch_.path();
  fs::path file_;
};

TEST_F(SettingsStoreTest, ValuesOfTheThreeTypesSurviveAReopenExactly) {
  const std::string big(20000, 'x');
  const std::string withNul("a\0b", 3);
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(file_));
    EXPECT_TRUE(s.persistent());
    s.SetInt("zero", 0);
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    s.SetFloat("half", 0.5f);
    s.SetFloat("tiny", 1e-38f);
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    s.SetString("empty", "");
    s.SetString("unicode", "天気 'quoted' \"x\"");
    s.SetString("big", big);
    s.SetString("nul", withNul);
    s.SetInt("replaced", 1);
    s.SetInt("replaced", 2);
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.size(), 11u);
  EXPECT_EQ(s.GetInt("zero", 9), 0);
  EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(s.GetFloat("half"), 0.5f);
  EXPECT_EQ(s.GetFloat("tiny"), 1e-38f);
  EXPECT_TRUE(std::isinf(s.GetFloat("inf")));
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "default"), "");
  EXPECT_EQ(s.GetString("unicode"), "天気 'quoted' \"x\"");
  EXPECT_EQ(s.GetString("big"), big);
  EXPECT_EQ(s.GetString("nul"), withNul);
  EXPECT_EQ(s.GetInt("replaced"), 2);
}

TEST_F(SettingsStoreTest, AbsentKeysReadTheirDefault) {
  SettingsStore s;
  s.OpenInMemory();
  EXPECT_FALSE(s.persistent());
  EXPECT_FALSE(s.HasKey("nothing"));
  EXPECT_EQ(s.GetInt("nothing"), 0);
  EXPECT_EQ(s.GetInt("nothing", 3), 3);
  EXPECT_EQ(s.GetFloat("nothing"), 0.0f);
  EXPECT_EQ(s.GetFloat("nothing", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("nothing"), "");
  EXPECT_EQ(s.GetString("nothing", "null"), "null");
  s.SetInt("k", 4);
  EXPECT_EQ(s.GetInt("k", 3), 4);
  s.Close();
  EXPECT_FALSE(s.HasKey("k"));
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndLogsOnce) {
  SettingsStore s;
  s.OpenInMemory();
  s.SetString("name", "abc");
  s.SetFloat("ratio", 2.5f);
  s.SetInt("count", 7);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.GetInt("name", 11), 11);
    EXPECT_EQ(s.GetString("count", "d"), "d");
    EXPECT_EQ(s.GetInt("ratio", 5), 5);
    EXPECT_EQ(s.GetFloat("count", 1.0f), 1.0f);
  }
  int lines = 0;
  for (const auto& l : Log::Recent())
    if (l.find("GetInt of 'name'") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(Log::Contains("GetString of 'count'"));
  EXPECT_EQ(s.GetString("name"), "abc");
}

TEST_F(SettingsStoreTest, AWriteOfAnotherTypeReplacesTheTypeInTheFile) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(file_));
    s.SetString("k", "text");
    s.SetInt("k", 12);
  }
  EXPECT_EQ(Rows(file_, "SELECT type || '=' || value FROM prefs WHERE key = 'k'"), std::vector<std::string>{"int=12"});
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetInt("k"), 12);
  EXPECT_EQ(s.GetString("k", "gone"), "gone");
}

TEST_F(SettingsStoreTest, AWriteIsInTheFileBeforeTheCallReturns) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 41);
  s.SetFloat("seconds", 2.25f);
  s.SetString("stamp", "2019#3#7#5#9");
  // Read while the store is still open, as another process would see it.
  EXPECT_EQ(Rows(file_, "SELECT key || ':' || type || ':' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"coins:int:41", "seconds:float:2.25", "stamp:string:2019#3#7#5#9"}));
  EXPECT_EQ(Rows(file_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Rows(file_, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
                                     "('int','float','string')), value NOT NULL)"});
}

// Rewriting what the file holds costs no commit: the log does not grow. A value held back
// by a full disk is written again, though, since the file does not have it yet.
TEST_F(SettingsStoreTest, AWriteOfTheStoredValueCommitsNothing) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 41);
  s.SetFloat("seconds", 2.25f);
  s.SetString("stamp", "null");
  const auto wal = fs::file_size(file_.string() + "-wal");
  for (int i = 0; i < 20; ++i) {
    s.SetInt("coins", 41);
    s.SetFloat("seconds", 2.25f);
    s.SetString("stamp", "null");
  }
  EXPECT_EQ(fs::file_size(file_.string() + "-wal"), wal);
  s.SetString("coins", "41");
  EXPECT_GT(fs::file_size(file_.string() + "-wal"), wal) << "another type is another value";
  EXPECT_EQ(Rows(file_, "SELECT type || ':' || value FROM prefs WHERE key = 'coins'"),
            std::vector<std::string>{"string:41"});
}

TEST_F(SettingsStoreTest, AHeldBackValueIsWrittenAgainEvenWhenItDidNotChange) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("coins", 1);
  {
    FullDisk full(file_);
    s.SetInt("coins", 2);
    full.Lift();
  }
  s.SetInt("coins", 2);
  EXPECT_EQ(Rows(file_, "SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"2"});
}

TEST_F(SettingsStoreTest, NaNIsRefusedAndTheOldValueKept) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(file_));
    s.SetFloat("f", 1.25f);
    s.SetFloat("f", std::nanf(""));
    EXPECT_EQ(s.GetFloat("f"), 1.25f);
    EXPECT_TRUE(Log::Contains("refusing to store NaN under 'f'"));
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetFloat("f"), 1.25f);
}

// Rows written by hand that do not fit their type read as absent, the good
// ones load, and the next write of such a key repairs it.
TEST_F(SettingsStoreTest, StoredValuesThatDoNotFitTheirTypeReadAsAbsent) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(file_));
    s.SetInt("good", 5);
  }
  Sql(file_,
      "INSERT INTO prefs VALUES('textInt','int','12'), ('bigInt','int',5000000000), ('realInt','int',1.5),"
      "('numString','string',5), ('textFloat','float','x'), ('blob','string',x'00ff'), ('intFloat','float',3);");
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_TRUE(MovedAside(dir_).empty());
  EXPECT_EQ(s.GetInt("good"), 5);
  EXPECT_EQ(s.GetFloat("intFloat"), 3.0f);
  for (const char* bad : {"textInt", "bigInt", "realInt", "numString", "textFloat", "blob"}) {
    EXPECT_FALSE(s.HasKey(bad)) << bad;
    EXPECT_TRUE(Log::Contains(std::string("ignoring the stored value of '") + bad + "'")) << bad;
  }
  EXPECT_EQ(s.GetInt("bigInt", -1), -1);
  s.SetInt("bigInt", 9);
  s.Close();
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetInt("bigInt"), 9);
}

struct Damage {
  const char* name;
  void (*make)(const fs::path& file);
};

void Garbage(const fs::path& f) {
  WriteBytes(f, "this is not a database, just some bytes\n" + std::string(5000, '\x7f'));
}
void BadHeader(const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\xee')); }
void OtherTable(const fs::path& f) {
  Sql(f, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}
void OtherColumns(const fs::path& f) {
  Sql(f, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('a', 'b');");
}
// A sound header with a b-tree page overwritten: only the integrity check notices.
void DamagedPage(const fs::path& f) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(f));
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  std::string bytes = ReadBytes(f);
  ASSERT_GT(bytes.size(), 4096u * 6);
  for (std::size_t i = 4096 * 3; i < 4096 * 4; ++i) bytes[i] = '\x5a';
  WriteBytes(f, bytes);
}

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamageTest, ADamagedFileIsMovedAsideWithItsBytesAndTheStoreStartsFresh) {
  GetParam().make(file_);
  if (HasFatalFailure()) return;
  const std::string original = ReadBytes(file_);
  Clock::Set(DateTime::FromFields(2024, 5, 6, 7, 8, 9));
  SettingsStore s;
  EXPECT_TRUE(s.Open(file_));
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.size(), 0u);
  const auto moved = MovedAside(dir_);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].filename(), "settings.db.corrupt-20240506-070809");
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file lost its bytes";
  EXPECT_TRUE(Log::Contains("moved it aside as settings.db.corrupt-20240506-070809"));
  s.SetInt("fresh", 1);
  s.Close();
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetInt("fresh"), 1);
  EXPECT_EQ(MovedAside(dir_).size(), 1u);
  EXPECT_EQ(Rows(file_, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreDamageTest,
                         ::testing::Values(Damage{"Garbage", Garbage}, Damage{"BadHeader", BadHeader},
                                           Damage{"OtherTable", OtherTable}, Damage{"OtherColumns", OtherColumns},
                                           Damage{"DamagedPage", DamagedPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, TwoDamagedFilesInOneSecondBothKeepTheirBytes) {
  Clock::Set(DateTime::FromFields(2024, 5, 6, 7, 8, 9));
  SettingsStore s;
  Garbage(file_);
  s.Open(file_);
  s.Close();
  WriteBytes(file_, "second garbage file");
  s.Open(file_);
  auto moved = MovedAside(dir_);
  std::sort(moved.begin(), moved.end());
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1].filename(), "settings.db.corrupt-20240506-070809-1");
  EXPECT_EQ(ReadBytes(moved[1]), "second garbage file");
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  WriteBytes(file_, "");
  SettingsStore s;
  EXPECT_TRUE(s.Open(file_));
  EXPECT_TRUE(MovedAside(dir_).empty());
  s.SetInt("a", 1);
  EXPECT_EQ(Rows(file_, "SELECT value FROM prefs"), std::vector<std::string>{"1"});
}

// Runs as root too: nothing can be created below a regular file.
TEST_F(SettingsStoreTest, AnUnusableFolderKeepsTheStoreWorkingInMemory) {
  WriteBytes(dir_ / "plainfile", "keep me");
  for (const fs::path& target : {dir_ / "plainfile" / "settings.db", dir_ / "missing" / "settings.db"}) {
    Log::Clear();
    SettingsStore s;
    EXPECT_FALSE(s.Open(target)) << target;
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(Log::Contains("kept in memory only")) << target;
    s.SetInt("coins", 3);
    s.SetString("name", "n");
    EXPECT_EQ(s.GetInt("coins"), 3);
    EXPECT_EQ(s.GetString("name"), "n");
  }
  EXPECT_EQ(ReadBytes(dir_ / "plainfile"), "keep me");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A folder where the file should be is not damage: it must never be moved or removed.
TEST_F(SettingsStoreTest, ADirectoryInPlaceOfTheFileIsLeftAlone) {
  fs::create_directories(file_ / "inside");
  SettingsStore s;
  EXPECT_FALSE(s.Open(file_));
  s.SetInt("k", 1);
  EXPECT_EQ(s.GetInt("k"), 1);
  EXPECT_TRUE(fs::is_directory(file_ / "inside"));
  EXPECT_TRUE(MovedAside(dir_).empty());
}

// Values written while the disk is full stay held back, not lost: the next
// write that gets through (or the close) writes them too. A write of a value
// the file already holds succeeds even on a full disk, as SQLite then has no
// page to write; it must not end the spell while values are still held back,
// or a long spell would log its failure afresh every level.
TEST_F(SettingsStoreTest, WritesThatFailOnAFullDiskReachTheFileWithTheNextWriteThatSucceeds) {
  for (const bool writeAfter : {true, false}) {
    SCOPED_TRACE(writeAfter ? "held back until the next write" : "held back until the close");
    Log::Clear();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SettingsStore s;
    ASSERT_TRUE(s.Open(file_));
    s.SetInt("level", 3);
    s.SetInt("coins", 5);
    {
      FullDisk disk(file_);
      s.SetInt("level", 4);
      s.SetInt("coins", 5);
      s.SetString("name", "ball");
      s.SetFloat("speed", 1.5f);
      EXPECT_EQ(s.GetInt("level"), 4);
      ASSERT_EQ(Rows(file_, "SELECT value FROM prefs WHERE key = 'level'"), std::vector<std::string>{"3"})
          << "the write went through the full disk: the test proves nothing";
    }
    EXPECT_EQ(LinesWith("could not save"), 1u) << "one line for the whole spell";
    EXPECT_EQ(LinesWith("saving works again"), 0u);
    std::vector<std::string> expected = {"coins=5", "level=4", "name=ball", "speed=1.5"};
    if (writeAfter) {
      s.SetInt("best", 7);
      EXPECT_EQ(LinesWith("saving works again"), 1u);
      expected.insert(expected.begin(), "best=7");
    } else {
      s.Close();
    }
    EXPECT_EQ(Rows(file_, "SELECT key || '=' || value FROM prefs ORDER BY key"), expected);
  }
}

// A game may run to its end on a full disk: the close says that values are lost.
TEST_F(SettingsStoreTest, ValuesStillHeldBackAtCloseAreReportedLost) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("level", 3);
  FullDisk disk(file_);
  s.SetInt("level", 4);
  s.SetInt("coins", 9);
  s.Close();
  disk.Lift();
  EXPECT_TRUE(Log::Contains("2 values could not be saved and are lost")) << Log::Recent(1).back();
  EXPECT_EQ(Rows(file_, "SELECT key || '=' || value FROM prefs ORDER BY key"), std::vector<std::string>{"level=3"});
}

TEST_F(SettingsStoreTest, ACheckpointPutsEveryCommittedWriteIntoTheFileItself) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("level", 4);
  EXPECT_TRUE(s.Checkpoint());
  s.SetInt("level", 5);
  s.SetString("name", "ball");
  EXPECT_EQ(MainFileRows(file_), std::vector<std::string>{"level=4"}) << "committed, but only in the log";
  EXPECT_TRUE(s.Checkpoint());
  EXPECT_EQ(MainFileRows(file_), (std::vector<std::string>{"level=5", "name=ball"}));
}

// A reader (someone's sqlite3 shell) holding an older snapshot keeps the
// newest frames in the log: the checkpoint copies what it can and says so
// rather than waiting on the main thread; the next one completes.
TEST_F(SettingsStoreTest, ACheckpointDoesNotWaitForAReader) {
  SettingsStore s;
  ASSERT_TRUE(s.Open(file_));
  s.SetInt("level", 4);
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  s.SetInt("level", 5);
  EXPECT_FALSE(s.Checkpoint());
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_TRUE(s.Checkpoint());
  EXPECT_EQ(MainFileRows(file_), std::vector<std::string>{"level=5"});
}

TEST_F(SettingsStoreTest, PlayerPrefsOpensTheDataFolderFileOnFirstUse) {
  Resources::SetPersistentDataPath(dir_ / "data");
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("currentCoin", 12);
  PlayerPrefs::SetFloat("2018.11.7GiftTimePass", 3.5f);
  PlayerPrefs::SetString("lastTime", "2019#3#7#5#9");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::store().path(), dir_ / "data" / "settings.db");
  EXPECT_EQ(Rows(dir_ / "data" / "settings.db", "SELECT count(*) FROM prefs"), std::vector<std::string>{"3"});
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("2018.11.7GiftTimePass"), 3.5f);
  EXPECT_EQ(PlayerPrefs::GetString("lastTime"), "2019#3#7#5#9");
  EXPECT_TRUE(PlayerPrefs::HasKey("lastTime"));
  EXPECT_FALSE(PlayerPrefs::HasKey("startTime"));
}

TEST_F(SettingsStoreTest, PlayerPrefsInMemoryTouchesNoFile) {
  Resources::SetPersistentDataPath(dir_ / "data");
  PlayerPrefs::Close();
  PlayerPrefs::Checkpoint();
  EXPECT_FALSE(fs::exists(dir_ / "data" / "settings.db")) << "a checkpoint opens nothing";
  PlayerPrefs::OpenInMemory();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Checkpoint();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "settings.db"));
  EXPECT_FALSE(PlayerPrefs::store().persistent());
}
}  // namespace

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace {
using GameBinary::Shell;

std::string Dir(const ScratchDir& d) { return "'" + d.path().string() + "'"; }

// Waits until the process $pid catches SIGINT and SIGTERM: a headless run
// installs nothing else that does, so from then on its frames are running,
// however long this machine took to start it. A run that has not got there in
// about ten seconds is killed, so the test fails instead of waiting for ever.
const char* const kUntilCaught =
    "caught() { local m; m=$(awk '/^SigCgt:/ {print $2}' /proc/$pid/status 2>/dev/null);"
    " [ -n \"$m\" ] && (( (0x$m >> 1) & (0x$m >> 14) & 1 )); }; "
    "for _ in $(seq 1000); do caught && break; sleep 0.01; done; "
    "caught || kill -KILL $pid; ";

// A signal ends a headless run as closing the window ends a windowed one: at a
// frame boundary, with the summary printed and status 0. Without --frames the
// run would go on for ever.
TEST(RunEndTest, SigtermAndSigintEndAHeadlessRunWithItsSummary) {
  for (const char* signal : {"TERM", "INT"}) {
    ScratchDir data("signal");
    const GameBinary::Result r =
        Shell("\"$TORVEL\" --headless --scene 4 --level 0 --autoplay --summary --data-dir " + Dir(data) +
              " & pid=$!; " + kUntilCaught + "kill -" + signal + " $pid; wait $pid");
    EXPECT_EQ(r.status, 0) << signal << ": " << r.err;
    EXPECT_NE(r.out.find("\"frames\":"), std::string::npos) << signal;
  }
}

// A screenshot that a full disk (here a file-size limit) cut short is no success.
TEST(RunEndTest, AScreenshotThatCannotBeWrittenExitsOneNamingTheFile) {
  ScratchDir data("fsize");
  const std::string shot = data.path().string() + "/shot.png";
  const GameBinary::Result r =
      Shell("trap '' XFSZ; ulimit -f 8; \"$TORVEL\" --headless --scene engine-demo --frames 3 --screenshot '" + shot +
            "' --data-dir " + Dir(data) + "/data");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
}

std::size_t Count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// A save whose write-ahead log holds `frames` commits that were never folded
// into the file, as a game killed on a full disk leaves it.
void LeaveAFullLog(const std::filesystem::path& file, int frames) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int i = 0; i < frames; ++i) {
    const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('filler', 'int', " + std::to_string(i) + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(db);
}

// A game on a full disk: a file-size limit above the save's shared-memory
// file but below the end of its write-ahead log, so the store opens and every
// write fails until the first level's end folds the log into the file and
// lets it start over. The spell is said once, nothing else logs per write or
// per frame, and nothing is lost. Standard error goes through a pipe, which
// the limit does not cut short. The limit leaves room for about nine commits
// between two level ends: enough for the first levels, while a deep level that
// stores its depth at every layer would rightly start a second spell.
TEST(RunEndTest, AFullDiskIsLoggedOnceAndLosesNothing) {
  ScratchDir data("fullsave");
  const std::filesystem::path file = data.path() / "settings.db";
  const std::string run = "\"$TORVEL\" --headless --scene 4 --level 0 --data-dir " + Dir(data);
  ASSERT_EQ(Shell(run + " --frames 2").status, 0);
  LeaveAFullLog(file, 30);
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 40u * 1024) << "the log fits under the limit";
  const GameBinary::Result r =
      Shell("(trap '' XFSZ; ulimit -f 40; exec " + run + " --seed 7 --autoplay --frames 1500) 2>&1 | cat");
  EXPECT_EQ(Count(r.out, "could not save"), 1u) << r.out;
  EXPECT_EQ(Count(r.out, "could not be saved and"), 0u) << r.out;
  EXPECT_LT(Count(r.out, "\n"), 5u) << "something logs per write or per frame:\n" << r.out;
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel), 8);
  PlayerPrefs::Close();
}

TEST(RunEndTest, ASummaryThatStandardOutputDoesNotTakeExitsOne) {
  ScratchDir data("full");
  const GameBinary::Result r =
      Shell("\"$TORVEL\" --headless --scene 4 --frames 2 --summary --data-dir " + Dir(data) + " > /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

// Without --level the run goes on from the level the save holds; --level still wins.
TEST(RunEndTest, WithoutLevelTheRunStartsAtTheStoredLevel) {
  ScratchDir data("level");
  ASSERT_TRUE(PlayerPrefs::Open(data.path() / "settings.db"));
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 7);
  PlayerPrefs::Close();
  const std::string run = "\"$TORVEL\" --headless --frames 2 --summary --data-dir " + Dir(data);
  EXPECT_NE(Shell(run + " --scene 4").out.find("\"level\":7"), std::string::npos);
  EXPECT_NE(Shell(run + " --scene 0").out.find("\"level\":7"), std::string::npos) << "whichever scene it starts in";
  EXPECT_NE(Shell(run + " --scene 4 --level 2").out.find("\"level\":2"), std::string::npos);
}
}  // namespace

namespace {
// A --verbose log reads as events: the per-frame section timings sit below it, and a
// negative drag (normal deep in a tower) is no warning.
TEST(RunEndTest, AVerboseRunOfSixHundredFramesLogsFewerThanAHundredLines) {
  ScratchDir data("verbose");
  const GameBinary::Result r = GameBinary::Shell(
      "\"$TORVEL\" --headless --scene 4 --level 0 --autoplay --verbose --frames 600 --data-dir " + Dir(data));
  ASSERT_EQ(r.status, 0) << r.err;
  int lines = 0;
  for (char c : r.err) lines += c == '\n';
  EXPECT_LT(lines, 100) << r.err.substr(0, 2000);
  EXPECT_GT(lines, 0) << "the verbose log still shows the events";
  EXPECT_EQ(r.err.find("> : "), std::string::npos) << "no section timings";
  EXPECT_EQ(r.err.find("[warning] a negative drag"), std::string::npos);
}
}  // namespace

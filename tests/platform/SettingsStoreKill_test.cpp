#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "platform/store/SettingsStore.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// The writer reports this before it opens the file, so a kill right after it lands in Open.
constexpr int kOpening = -1;

// A text that names its write, so a torn or stale value is seen.
std::string Payload(int i) {
  return "write " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i % 700), 'p');
}

std::string Key(int i) {
  switch (i % 3) {
    case 0:
      return "int" + std::to_string(i);
    case 1:
      return "float" + std::to_string(i);
    default:
      return "text" + std::to_string(i);
  }
}

// The child: writes forever, and after each write has returned it reports the
// write's number on the pipe. A full pipe holds it until the test reads, so it
// never runs far ahead of the kill. It never returns into the test framework.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
  const int opening = kOpening;
  if (write(reportFd, &opening, sizeof opening) != sizeof opening) _exit(3);
  SettingsStore s;
  s.Open(file);
  for (int i = s.GetInt("next");; ++i) {
    switch (i % 3) {
      case 0:
        s.SetInt(Key(i), i);
        break;
      case 1:
        s.SetFloat(Key(i), static_cast<float>(i) + 0.5f);
        break;
      default:
        s.SetString(Key(i), Payload(i));
        break;
    }
    s.SetInt("next", i + 1);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

// One forked writer. However the round ends, assertion included, the child is
// killed and reaped and the pipe closed, so no writer outlives its test.
class Writer {
 public:
  explicit Writer(const fs::path& file) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Writer() {
    Kill();
    if (fd_ >= 0) close(fd_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool started() const { return pid_ > 0 && fd_ >= 0; }
  // The next report; false once the pipe is empty and the writer gone.
  bool Next(int& report) const {
    char* at = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report) {
      const ssize_t n = read(fd_, at + got, sizeof report - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }
  // SIGKILL and reap; true when that kill is what ended it.
  bool Kill() {
    if (pid_ <= 0) return killedBySignal_;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    killedBySignal_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return killedBySignal_;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool killedBySignal_ = false;
};

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Whether the store holds write w with its exact value.
::testing::AssertionResult Holds(const SettingsStore& s, int w) {
  const std::string key = Key(w);
  bool ok = false;
  switch (w % 3) {
    case 0:
      ok = s.GetInt(key, -1) == w;
      break;
    case 1:
      ok = s.GetFloat(key, -1) == static_cast<float>(w) + 0.5f;
      break;
    default:
      ok = s.GetString(key) == Payload(w);
      break;
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "write " << w << (s.HasKey(key) ? " holds a wrong value" : " is missing");
}

// The default keeps every run alike; TORVEL_KILL_SEED replays another one.
constexpr unsigned kDefaultSeed = 20240506;

bool SeedFromEnvironment(unsigned& seed) {
  const char* text = std::getenv("TORVEL_KILL_SEED");
  if (!text || !*text) {
    seed = kDefaultSeed;
    return true;
  }
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seed);
  return ec == std::errc() && end == s.data() + s.size();
}

// Kills a writing process at seeded moments, counted in the writes it reported
// (none at all for a kill inside Open, file creation and WAL recovery included),
// and checks that every write it had finished is in the file with its exact
// value, that nothing past the last commit is, and that the file is sound.
TEST(SettingsStoreKill, EveryFinishedWriteSurvivesSigkillAndTheFileStaysSound) {
  unsigned seed = 0;
  ASSERT_TRUE(SeedFromEnvironment(seed)) << "TORVEL_KILL_SEED is not a whole number: "
                                         << std::getenv("TORVEL_KILL_SEED");
  std::cout << "[   seed   ] TORVEL_KILL_SEED=" << seed << " replays this run\n";
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("TORVEL_KILL_SEED=" + std::to_string(seed));
  ScratchDir scratch("kill");
  const fs::path& dir = scratch.path();
  ASSERT_FALSE(dir.empty());
  const fs::path file = dir / "settings.db";
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(1, 300);

  // The number of the write the writer reports next: it goes on from the stored "next".
  int expected = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every third round, the first included, kills the writer as it opens the file.
    const int wanted = round % 3 == 0 ? 0 : reportsBeforeKill(rng);
    Writer writer(file);
    ASSERT_TRUE(writer.started());
    int report = 0;
    ASSERT_TRUE(writer.Next(report)) << "the writer ended before it opened the file";
    ASSERT_EQ(report, kOpening);
    for (int n = 0; n < wanted; ++n) {
      ASSERT_TRUE(writer.Next(report)) << "the writer ended by itself after " << n << " writes";
      ASSERT_EQ(report, expected) << "writes are numbered on from the stored next";
      expected = report + 1;
    }
    ASSERT_TRUE(writer.Kill()) << "the writer ended by itself";
    // Writes it finished between the last wanted report and the kill count too.
    while (writer.Next(report)) {
      ASSERT_EQ(report, expected);
      expected = report + 1;
    }

    ASSERT_EQ(IntegrityCheck(file), "ok");
    SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    // "next" is committed after its write, so every write below it is there. The
    // kill may have come after a "next" but before its report (one write more
    // than reported), or between a write and its "next" (that write is there
    // too); nothing beyond.
    const int next = s.GetInt("next");
    ASSERT_GE(next, expected) << "a reported write is lost";
    ASSERT_LE(next, expected + 1) << "the store is ahead of what the writer finished";
    for (int w = 0; w < next; ++w) ASSERT_TRUE(Holds(s, w));
    const bool unfinished = s.HasKey(Key(next));
    if (unfinished) {
      EXPECT_TRUE(Holds(s, next));
    }
    // The writes, "next" once the first is done, and the one whose "next" the kill cut off.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(next) + (next > 0) + unfinished);
    expected = next;
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_FALSE(e.path().filename().string().starts_with("settings.db.corrupt")) << e.path();
}
}  // namespace

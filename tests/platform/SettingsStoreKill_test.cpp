#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A text that names its write, so a torn or stale value is seen.
std::string Payload(int i) {
  return "write " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i % 700), 'p');
}

// The child: writes forever, and after each write has returned it reports the
// write's number on the pipe. It never returns into the test framework.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
  SettingsStore s;
  s.Open(file);
  int i = s.GetInt("next");
  for (;; ++i) {
    switch (i % 3) {
      case 0:
        s.SetInt("int" + std::to_string(i), i);
        break;
      case 1:
        s.SetFloat("float" + std::to_string(i), static_cast<float>(i) + 0.5f);
        break;
      default:
        s.SetString("text" + std::to_string(i), Payload(i));
        break;
    }
    s.SetInt("next", i + 1);
    if (write(reportFd, &i, sizeof i) != sizeof i || i > 2000000) _exit(3);
  }
}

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

// Kills a writing process at random moments, open and checkpoints included,
// and checks that every write it had finished is in the file and the file is sound.
TEST(SettingsStoreKill, EveryFinishedWriteSurvivesSigkillAndTheFileStaysSound) {
  ScratchDir scratch("kill");
  const fs::path& dir = scratch.path();
  const fs::path file = dir / "settings.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Early kills land inside Open (file creation, WAL recovery); later ones mid-stream.
  std::uniform_int_distribution<int> earlyMicros(0, 3000), lateMicros(20000, 150000);

  std::vector<int> done;
  for (int round = 0; round < 8; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    const int wait = round % 3 == 0 ? earlyMicros(rng) : lateMicros(rng);
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    int i = 0;
    while (read(fds[0], &i, sizeof i) == sizeof i) done.push_back(i);
    close(fds[0]);

    ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    SettingsStore s;
    ASSERT_TRUE(s.Open(file)) << "round " << round;
    for (int w : done) {
      switch (w % 3) {
        case 0:
          ASSERT_EQ(s.GetInt("int" + std::to_string(w), -1), w);
          break;
        case 1:
          ASSERT_EQ(s.GetFloat("float" + std::to_string(w), -1), static_cast<float>(w) + 0.5f);
          break;
        default:
          ASSERT_EQ(s.GetString("text" + std::to_string(w)), Payload(w));
          break;
      }
    }
    if (!done.empty()) {
      ASSERT_GE(s.GetInt("next"), done.back() + 1);
    }
  }
  EXPECT_GT(done.size(), 100u) << "the writer hardly ran; the test proves little";
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_FALSE(e.path().filename().string().starts_with("settings.db.corrupt")) << e.path();
}
}  // namespace

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameBinary.h"

namespace {

struct BotRun {
  int seed = 0;
  int status = -1;
  std::string summary;
};

// One bot run of the real binary in its own data folder; a stuck bot hits the frame cap instead of hanging.
BotRun PlayLevel(int level, int seed) {
  ScratchDir data("bot");
  const GameBinary::Result r = GameBinary::Run("--headless --scene 4 --level " + std::to_string(level) +
                                               " --autoplay --until end --summary --frames 20000 --seed " +
                                               std::to_string(seed) + " --data-dir " + data.path().string());
  BotRun run;
  run.seed = seed;
  run.status = r.status;
  run.summary = r.out;
  return run;
}

// Seeds 1 to 20 of a level, all at once: each run is one light process.
int Wins(int level, std::vector<BotRun>& runs) {
  std::vector<std::future<BotRun>> pending;
  for (int seed = 1; seed <= 20; ++seed) pending.push_back(std::async(std::launch::async, PlayLevel, level, seed));
  int wins = 0;
  for (auto& f : pending) {
    runs.push_back(f.get());
    const BotRun& r = runs.back();
    EXPECT_EQ(r.status, 0) << "seed " << r.seed;
    const std::string head = "{\"scene\":4,\"level\":" + std::to_string(level) + ",";
    EXPECT_EQ(r.summary.rfind(head, 0), 0u) << "seed " << r.seed << ": " << r.summary;
    if (r.summary.find("\"result\":\"win\"") != std::string::npos) ++wins;
  }
  return wins;
}

void Report(int level, int wins, const std::vector<BotRun>& runs) {
  std::printf("level %d: the bot won %d of 20\n", level, wins);
  for (const BotRun& r : runs)
    if (r.summary.find("\"result\":\"win\"") == std::string::npos)
      std::printf("  seed %d: %s", r.seed, r.summary.c_str());
}

// The bot's miss mode gets a run to the fail screen, where it still presses Retry.
TEST(AutoPlayerE2eTest, TheMissModeFailsTheLevelAndRetries) {
  ScratchDir data("miss");
  const GameBinary::Result once = GameBinary::Run(
      "--headless --scene 4 --level 3 --autoplay-miss --until fail --summary "
      "--frames 6000 --seed 2 --data-dir " +
      data.path().string());
  EXPECT_EQ(once.status, 0);
  EXPECT_NE(once.out.find("\"result\":\"fail\""), std::string::npos) << once.out;
  const GameBinary::Result longer = GameBinary::Run(
      "--headless --scene 4 --level 3 --autoplay-miss --summary "
      "--frames 3000 --seed 2 --data-dir " +
      data.path().string());
  // Retried, not stuck on the screen: the same level, restarted again and again.
  EXPECT_EQ(longer.out.rfind("{\"scene\":4,\"level\":3,", 0), 0u) << longer.out;
  EXPECT_NE(longer.out.find("\"result\":\"fail\""), std::string::npos) << longer.out;
  PlayerPrefs::Open(data.path() / "settings.db");
  EXPECT_GE(PlayerPrefs::GetInt(PrefKeys::sessionsCount), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel), 0) << "no level was won";
  PlayerPrefs::Close();
}

TEST(AutoPlayerE2eTest, WinsEighteenOfTwentyFirstLevels) {
  std::vector<BotRun> runs;
  const int wins = Wins(0, runs);
  Report(0, wins, runs);
  EXPECT_GE(wins, 18);
}

TEST(AutoPlayerE2eTest, WinsFourteenOfTwentyAtLevelThirty) {
  std::vector<BotRun> runs;
  const int wins = Wins(30, runs);
  Report(30, wins, runs);
  EXPECT_GE(wins, 14);
  // Every won run went down the whole tower: a win is the finish, not a short cut.
  for (const BotRun& r : runs) {
    if (r.summary.find("\"result\":\"win\"") == std::string::npos) continue;
    const auto layers = r.summary.find("\"layers\":");
    const auto passed = r.summary.find("\"passed\":");
    ASSERT_NE(layers, std::string::npos);
    ASSERT_NE(passed, std::string::npos);
    EXPECT_EQ(std::atoi(r.summary.c_str() + layers + 9), std::atoi(r.summary.c_str() + passed + 9)) << r.summary;
  }
}
}  // namespace

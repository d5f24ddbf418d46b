#include <gtest/gtest.h>

#include <vector>

#include "bot/AutoPlay.h"
#include "bot/MenuWalker.h"
#include "core/RunOutcome.h"
#include "music/AudioManager.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneHarness.h"

namespace {
class MenuWalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Until the store scene has its own screens it forwards on; the walk then goes through a stand-in.
    GameSceneHarness::Prepare(0, 7);
    UiSystem::Install();
    SceneManager::AddSceneLoadedListener([this](const Scene& s) { scenes_.push_back(s.buildIndex); });
    AutoPlay::Install();
  }
  void TearDown() override {
    AutoPlay::Uninstall();
    GameSceneHarness::Reset();
    Screen::Reset();
  }
  std::vector<int> scenes_;
};

TEST_F(MenuWalkerTest, FromTheStartUpSceneTheBotTakesPlayPastTheSongListThroughTheStoreAndTheChooserIntoALevel) {
  SceneManager::LoadScene(0);
  SceneManager::FlushPendingLoad();
  // 7.8 s of loading, 4 s after Play, the taps' waits, then the level: well inside two minutes.
  for (int i = 0; i < 7200 && RunOutcome::endedAttempts == 0; ++i) GameSceneHarness::Frames(1);
  const std::vector<int> expected = {0, 1, 2, 2, 3, 4};
  EXPECT_EQ(scenes_, expected);
  EXPECT_GT(RunOutcome::endedAttempts, 0) << "a level was played to its end";
  EXPECT_FALSE(AudioManager::IsListOpen());
}
}  // namespace

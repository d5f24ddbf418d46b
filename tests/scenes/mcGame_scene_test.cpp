#include <gtest/gtest.h>

#include "core/RunOutcome.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// The real game scene: the tower built by Base, the ball of the scene content,
// real physics, and a finger that keeps swiping the tower round.
class McGameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(0, 11);
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(3);
    UI::Instance()->GamePlay();
    GameSceneHarness::Frames(1);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
};

TEST_F(McGameSceneTest, SwipingTheTowerDropsTheBallThroughLayersUntilTheAttemptEnds) {
  ASSERT_EQ(mc::stat, mc::PLAYING);
  ASSERT_GT(RunOutcome::layers, 2);
  // Swipes of changing length and pace, so the gaps come under the ball at varying moments of its bounce.
  int frames = 0;
  for (int swipe = 0; frames < 60 * 90 && RunOutcome::endedAttempts == 0; ++frames) {
    if (ScriptedInput::idle()) {
      ++swipe;
      ScriptedInput::Drag(200, 640, 200 + static_cast<float>(40 + swipe * 37 % 160), 640, 10 + swipe * 7 % 25);
    }
    Engine::Tick(kFrame);
  }
  EXPECT_GT(RunOutcome::passed, 0);
  EXPECT_GT(mc::score, 0);
  EXPECT_EQ(RunOutcome::endedAttempts, 1) << "after " << frames << " frames, passed " << RunOutcome::passed;
}

// The colour manager switches the theme while the loaded scene wakes; the
// ball of that scene must come out of it with the theme's break style.
TEST(McGameSceneThemeTest, TheLoadedSceneGivesTheBallItsThemesBreakStyle) {
  struct Case {
    int level;  // row level + 1 names theme index level + 1
    int style;
  };
  for (const Case& c : {Case{0, 1}, Case{4, 2}, Case{5, 0}}) {
    SCOPED_TRACE(c.level);
    GameSceneHarness::Prepare(c.level, 11);
    ASSERT_TRUE(GameSceneHarness::Load());
    ASSERT_NE(mc::Instance(), nullptr);
    EXPECT_EQ(mc::Instance()->isGlass, c.style);
    GameSceneHarness::Reset();
  }
}
}  // namespace

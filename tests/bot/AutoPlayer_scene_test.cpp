#include <gtest/gtest.h>

#include <string>

#include "bot/AutoPlay.h"
#include "bot/AutoPlayer.h"
#include "core/RunOutcome.h"
#include "platform/input/Input.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"

namespace {
struct Play {
  RunOutcome::Result result = RunOutcome::Result::None;
  int frames = 0;
  int layers = 0;
  int passed = 0;
  // The first hazard the ball came to rest on, if any (also one smashed by a combo).
  std::string hazardLanding;
  bool turned = false;
  bool heldAfterEnd = false;
  float spinAfterEnd = 0;
};

// The real game scene with the bot on, as --autoplay builds it: the bot
// starts the level and may only turn the tower with its scripted finger.
class AutoPlayerSceneTest : public ::testing::Test {
 protected:
  void TearDown() override { Reset(); }

  static void Reset() { GameSceneHarness::Reset(); }

  static Play PlayOnce(int level, int seed) {
    Reset();
    GameSceneHarness::Prepare(level, static_cast<std::uint32_t>(seed));
    AutoPlay::Install();
    Play play;
    if (!GameSceneHarness::Load()) return play;
    for (; play.frames < 20000 && RunOutcome::endedAttempts == 0; ++play.frames) {
      GameSceneHarness::Frames(1);
      if (Base* base = Base::Instance()) play.turned = play.turned || base->currentAngle != 0;
      mc* ball = mc::Instance();
      if (play.hazardLanding.empty() && ball && ball->currentPlatform && ball->currentPlatform->CompareTag("Fail"))
        play.hazardLanding = ball->currentPlatform->name() + " of layer " + std::to_string(ball->currentPlayformId);
    }
    play.result = RunOutcome::lastResult;
    play.layers = RunOutcome::layers;
    play.passed = RunOutcome::passed;
    GameSceneHarness::Frames(5);
    play.heldAfterEnd = Input::GetMouseButton(0);
    if (Base* base = Base::Instance()) play.spinAfterEnd = base->currentAngleSpeed;
    return play;
  }
};

TEST_F(AutoPlayerSceneTest, FirstLevelIsWonWithoutEverLandingOnAHazard) {
  for (int seed : {1, 7, 13}) {
    const Play play = PlayOnce(0, seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_GT(play.layers, 2) << "no tower was built";
    EXPECT_TRUE(play.hazardLanding.empty()) << "landed on " << play.hazardLanding;
    EXPECT_EQ(play.result, RunOutcome::Result::Win) << "after " << play.frames << " frames";
    EXPECT_EQ(play.passed, play.layers);
    EXPECT_TRUE(play.turned) << "the tower never turned, so the first platform's gap was never sought";
    // The finger is lifted once the level ends, and without a flick: the tower stays put on the win screen.
    EXPECT_FALSE(play.heldAfterEnd);
    EXPECT_EQ(play.spinAfterEnd, 0);
  }
}

TEST_F(AutoPlayerSceneTest, HarderLevelAvoidsItsHazards) {
  const Play play = PlayOnce(30, 2);
  EXPECT_TRUE(play.hazardLanding.empty()) << "landed on " << play.hazardLanding;
  EXPECT_EQ(play.result, RunOutcome::Result::Win) << "after " << play.frames << " frames";
}

TEST_F(AutoPlayerSceneTest, WithoutAutoplayNothingTurnsTheTower) {
  Reset();
  GameSceneHarness::Prepare(0, 1);
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(120);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Base::Instance()->currentAngle, 0);
  EXPECT_EQ(RunOutcome::endedAttempts, 0);
}
}  // namespace

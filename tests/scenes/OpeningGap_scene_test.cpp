#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "play/mc.h"
#include "scenes/TowerContent.h"
#include "support/GameSceneHarness.h"
#include "support/RingView.h"
#include "tower/Base.h"
#include "ui/UI.h"

// What a player sees of the tower when a level starts, before any drag: the
// first platform and the level's first layer each show a gap on the camera
// side (RingView says what that means), and the ball waits on a piece.
namespace {
constexpr float kBallRadius = RingView::kBallRadius;

int Widest(const Camera& camera, const GameObject& entry, const std::vector<RingView>& above) {
  return RingView(entry).WidestShown(camera, above).degrees;
}

struct Stage {
  int level;
  int hell;  // 0 for a normal level, else the hell stage
};

class OpeningGapSceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Screen::Reset();
    GameSceneHarness::Reset();
  }

  // The game scene as a player starts it: the menu, then the play button's action; no drag.
  static void StartStage(const Stage& s) {
    GameSceneHarness::Prepare(s.level, static_cast<std::uint32_t>(s.level * 31 + s.hell + 1));
    Base::GameMode = s.hell;
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(3);
    UI::Instance()->GamePlay();
    GameSceneHarness::Frames(1);
  }

  // The first platform and the level's first layer show their gaps at both phone shapes; the first platform
  // has a piece under the waiting ball. The first layer's template name is returned.
  static std::string ExpectOpeningShown(const Stage& s) {
    SCOPED_TRACE(s.hell ? "hell stage " + std::to_string(s.hell) : "level " + std::to_string(s.level));
    StartStage(s);
    Base* base = Base::Instance();
    EXPECT_EQ(mc::stat, mc::PLAYING);
    if (!base || base->platforms.size() < 3 || !base->platforms[0] || !base->platforms[1]) {
      ADD_FAILURE() << "no tower was built";
      return "";
    }
    EXPECT_EQ(base->currentAngle, 0) << "the level starts unturned";
    const RingView first(*base->platforms[0]), layer(*base->platforms[1]);

    const glm::vec3 ball = mc::Instance()->transform()->position();
    EXPECT_TRUE(first.Covers({ball.x, ball.z}) && first.Covers({ball.x + kBallRadius, ball.z}) &&
                first.Covers({ball.x - kBallRadius, ball.z}))
        << "the ball waits over the first platform's gap";

    const Camera& camera = *Camera::main();
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2400}}) {
      Screen::SetSize(w, h, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
      EXPECT_GE(first.WidestShown(camera, {}).degrees, RingView::BallWidthDegrees())
          << "first platform at " << w << "x" << h;
      EXPECT_GE(layer.WidestShown(camera, {first}).degrees, RingView::BallWidthDegrees())
          << base->platforms[1]->name() << " at " << w << "x" << h;
    }
    Screen::Reset();
    const std::string name = base->platforms[1]->name();
    GameSceneHarness::Reset();
    return name;
  }
};

// The check itself, on a template whose only opening is slots 6 and 7 ("......__....") put where the first
// layer is: turned half round, its gap is behind the column and shows nothing; unturned it shows the whole
// opening; a closed ring just above it hides that opening in the line of sight.
TEST_F(OpeningGapSceneTest, AGapBehindTheColumnOrUnderARingAboveIsNotShown) {
  StartStage({0, 0});
  Base& base = *Base::Instance();
  const Camera& camera = *Camera::main();
  const float y = base.platforms[1]->transform()->position().y;
  GameObject* probe = Instantiate(base.begin[1].get(), base.transform());
  probe->transform()->SetLocalPosition({0, y, 0});
  probe->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(Widest(camera, *probe, {}), 0);

  probe->transform()->SetLocalEulerAngles({0, 0, 0});
  // The pieces beside the gap end 0.3 degrees short of slots 5 and 8 (150 + 14.7, 240 - 14.7); the ball,
  // 6.5 degrees to either side of its centre, fits from 172 to 218 degrees: 47 whole degrees.
  const int shown = Widest(camera, *probe, {});
  EXPECT_GE(shown, 46);
  EXPECT_LE(shown, 48);

  // The first platform, turned so its own gap is at the back, two units above.
  GameObject* lid = Instantiate(base.firstPlatform.get(), base.transform());
  lid->transform()->SetLocalPosition({0, y + 2, 0});
  lid->transform()->SetLocalEulerAngles({0, 180, 0});
  // At most a sliver through a seam between its pieces.
  EXPECT_LE(Widest(camera, *probe, {RingView(*lid)}), 2);
}

// The 300 levels in three runs of a hundred, which the test runner can spread over its workers.
class OpeningGapLevelsSceneTest : public OpeningGapSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningGapLevelsSceneTest, EveryLevelOpensWithAGapInViewOnTheCameraSide) {
  std::set<std::string> firstLayers;
  for (int level = GetParam(); level < GetParam() + 100; ++level) firstLayers.insert(ExpectOpeningShown({level, 0}));
  // Generated levels open on a random template of the first tier: the run must have met every one.
  const auto& tier = TowerContent::TierTemplates(1);
  EXPECT_EQ(firstLayers, std::set<std::string>(tier.begin(), tier.end()));
}

INSTANTIATE_TEST_SUITE_P(FromLevel, OpeningGapLevelsSceneTest, ::testing::Values(0, 100, 200));

TEST_F(OpeningGapSceneTest, EveryHellStageOpensWithAGapInViewOnTheCameraSide) {
  GameSceneHarness::Prepare(0, 1);
  const int stages = Config::Instance().helldata().length;
  GameSceneHarness::Reset();
  ASSERT_GE(stages, 1);
  for (int stage = 1; stage <= stages; ++stage) ExpectOpeningShown({0, stage});
}

// The ball waits on the first platform in the menu and keeps bouncing on it once play starts; a short slow
// drag to the right brings the gap under it.
TEST_F(OpeningGapSceneTest, TheBallStaysOnTheFirstPlatformUntilAShortDragRightBringsTheGapUnderIt) {
  GameSceneHarness::Prepare(0, 1);
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(180);
  EXPECT_GT(mc::Instance()->transform()->position().y, 0) << "the waiting ball fell through the first platform";
  UI::Instance()->GamePlay();
  GameSceneHarness::Frames(180);
  EXPECT_GT(mc::Instance()->transform()->position().y, 0) << "the ball fell through the first platform unturned";
  EXPECT_EQ(Base::Instance()->currentAngle, 0);

  // A twelfth of the screen width is 30 degrees; 2 pixels a frame stays below the flick threshold, so no spin.
  ScriptedInput::Drag(300, 640, 360, 640, 30);
  GameSceneHarness::Frames(32);
  EXPECT_NEAR(Base::Instance()->currentAngle, -30, 0.5f);
  GameSceneHarness::Frames(120);
  EXPECT_LT(mc::Instance()->transform()->position().y, -1) << "the ball is still above the first platform";
  EXPECT_EQ(mc::stat, mc::PLAYING);
}
}  // namespace

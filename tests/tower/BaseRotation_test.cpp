#include <gtest/gtest.h>

#include <cmath>

#include "TowerFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {
constexpr float kWidth = 720;
constexpr float kFrame = 1.0f / 60;

// The frame step of Base driven alone, so only its own input handling and
// spin move the tower: input is read at the start of the frame, as the
// engine does, then the step runs.
class BaseRotationTest : public TowerFixture {
 protected:
  void SetUp() override {
    TowerFixture::SetUp();
    Input::Reset();
    ScriptedInput::Clear();
    Input::SetScreenSize(static_cast<int>(kWidth), 1280);
    CreateScene();
    ball->isActive = true;
    ball->isGameStarted = true;
    mc::stat = mc::PLAYING;
    base->rotateSpeed = 360;
    base->maxRotSpeed = 120;
    base->minSwipeDistX = 0.005f;
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Input::Reset();
    TowerFixture::TearDown();
  }
  void Frame(float dt = kFrame) {
    Time::BeginFrame(dt);
    Input::NewFrame();
    base->Update();
  }
  float RootAngle() const {
    const glm::vec3 f = base->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(BaseRotationTest, APressWithoutMovementLeavesTheTowerStill) {
  base->currentAngle = 10;
  ScriptedInput::Press(300, 600);
  Frame();
  Frame();
  ScriptedInput::Release();
  Frame();
  EXPECT_FLOAT_EQ(base->currentAngle, 10);
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);
}

TEST_F(BaseRotationTest, EachHeldFrameTurnsByItsMovementUpToTheLargestCounted) {
  struct Case {
    float dx;
    float turn;
    float sample;
  };
  // A frame turns by -(min(|dx|, 120) / 720 * 360) degrees, signed by dx: 72 px is -36, and 300 px counts
  // as 120 px, -60. The sample is the turn itself, or 0 when the frame moved 0.5 % of the width or less:
  // 3 px is 0.42 % (turn -1.5), 2 px 0.28 % (turn 1).
  const Case cases[] = {{72, -36, -36}, {-72, 36, 36}, {300, -60, -60}, {-500, 60, 60}, {3, -1.5f, 0}, {-2, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    base->currentAngle = 0;
    ScriptedInput::Press(360, 600);
    Frame();
    ScriptedInput::MoveTo(360 + c.dx, 600);
    Frame();
    EXPECT_NEAR(base->currentAngle, c.turn, 1e-4f);
    EXPECT_NEAR(Base::currentAngle2, base->currentAngle, 1e-6f);
    EXPECT_NEAR(std::remainder(RootAngle() - base->currentAngle, 360.0f), 0, 1e-3f);
    ASSERT_EQ(base->speedHistory.size(), 1u);
    EXPECT_NEAR(base->speedHistory[0], c.sample, 1e-4f);
    ScriptedInput::Release();
    Frame();
  }
}

TEST_F(BaseRotationTest, AFlickKeepsTheTowerSpinningFromItsLastFourSamplesAndTheSpinDies) {
  ScriptedInput::Press(100, 600);
  Frame();
  for (int i = 1; i <= 6; ++i) {
    ScriptedInput::MoveTo(100 + 30.0f * i, 600);
    Frame();
  }
  EXPECT_EQ(base->speedHistory.size(), 4u) << "only the last four samples are kept";
  ScriptedInput::MoveTo(250, 600);
  ScriptedInput::Release();
  Frame();
  // Each 30 px frame samples -15 degrees; six times the four samples is -360, damped once in the same
  // frame by 5/60 of itself: -360 + 30 = -330, which turns the tower -5.5 degrees in that frame.
  EXPECT_NEAR(base->currentAngleSpeed, -330, 1e-3f);
  EXPECT_NEAR(base->currentAngle, -95.5f, 1e-3f) << "six frames of -15, then -5.5";
  EXPECT_TRUE(base->speedHistory.empty());
  const float released = base->currentAngle;
  for (int i = 0; i < 60; ++i) Frame();
  // Each frame keeps 11/12 of the spin: -330 * (11/12)^60 = -1.78 after a second, and the turn it carried
  // on is -5.5 * (11/12 + (11/12)^2 + ... + (11/12)^60) = -60.17 degrees.
  EXPECT_NEAR(base->currentAngle, released - 60.17f, 1e-2f) << "the flick carries the turn on";
  EXPECT_NEAR(base->currentAngleSpeed, -1.78f, 1e-2f) << "and dies out within a second";
}

TEST_F(BaseRotationTest, SlowDraggingOrAStillLastFrameStartsNoSpin) {
  // Slow: every frame below the threshold turns the tower but samples 0.
  ScriptedInput::Press(100, 600);
  Frame();
  for (int i = 1; i <= 5; ++i) {
    ScriptedInput::MoveTo(100 + 2.0f * i, 600);
    Frame();
  }
  EXPECT_NEAR(base->currentAngle, -5, 1e-4f) << "five frames of 2 px, -1 degree each";
  ScriptedInput::MoveTo(112, 600);
  ScriptedInput::Release();
  Frame();
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);

  // Fast, but the finger stood still in the frame before the release.
  ScriptedInput::Press(100, 600);
  Frame();
  for (int i = 1; i <= 3; ++i) {
    ScriptedInput::MoveTo(100 + 40.0f * i, 600);
    Frame();
  }
  Frame();
  ScriptedInput::Release();
  Frame();
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);
  EXPECT_FALSE(base->speedHistory.empty()) << "a release that starts no spin changes nothing";
}

TEST_F(BaseRotationTest, InputIsIgnoredWhileABoxShowsAnInterruptionRunsOrPlayHasNotStarted) {
  enum Blocker { MessageBox, ShopBox, Ading, NotStarted };
  for (Blocker blocker : {MessageBox, ShopBox, Ading, NotStarted}) {
    SCOPED_TRACE(static_cast<int>(blocker));
    base->currentAngle = 0;
    base->speedHistory = {-5, -5};
    GameObject* box = GameObject::Create("box");
    ui->messagebox = blocker == MessageBox ? box : nullptr;
    ui->ShopBox = blocker == ShopBox ? box : nullptr;
    mc::stat = blocker == Ading ? mc::ADING : mc::PLAYING;
    ball->isGameStarted = blocker != NotStarted;
    ScriptedInput::Press(100, 600);
    Frame();
    ScriptedInput::MoveTo(200, 600);
    Frame();
    ScriptedInput::MoveTo(260, 600);
    ScriptedInput::Release();
    Frame();
    EXPECT_FLOAT_EQ(base->currentAngle, 0);
    EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);
    EXPECT_EQ(base->speedHistory, (std::vector<float>{-5, -5})) << "left for the next press to clear";
    box->SetActive(false);
    ball->isGameStarted = true;
    mc::stat = mc::PLAYING;
    ScriptedInput::Press(100, 600);
    Frame();
    EXPECT_TRUE(base->speedHistory.empty()) << "a hidden box no longer blocks";
    ScriptedInput::Release();
    Frame();
  }
}

TEST_F(BaseRotationTest, TheSpinDecaysByFrameTimeAndStopsAtOnceOnALongFrame) {
  base->currentAngleSpeed = 100;
  Frame(0.1f);
  EXPECT_NEAR(base->currentAngleSpeed, 50, 1e-4f);
  EXPECT_NEAR(base->currentAngle, 5, 1e-4f);
  Frame(0.2f);
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);
  EXPECT_NEAR(base->currentAngle, 5, 1e-4f);

  // Without a level in play the frame step does nothing at all.
  ball->isActive = false;
  base->currentAngleSpeed = 100;
  Frame();
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 100);
  EXPECT_NEAR(base->currentAngle, 5, 1e-4f);
}

TEST_F(BaseRotationTest, ReviveTurnsTheTowerBackToZero) {
  base->currentAngle = 123;
  Base::currentAngle2 = 123;
  base->Revive(7);
  EXPECT_FLOAT_EQ(base->currentAngle, 0);
  EXPECT_FLOAT_EQ(Base::currentAngle2, 0);
  Frame();
  EXPECT_NEAR(RootAngle(), 0, 1e-4f);
}
}  // namespace

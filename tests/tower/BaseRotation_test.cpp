#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "TowerFixture.h"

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
  // Degrees the tower turns for a per-frame movement of dx pixels.
  static float Turn(float dx) { return -std::copysign(std::min(std::fabs(dx), 120.0f) / kWidth * 360, dx); }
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
    float sample;
  };
  // The sample is the turn itself, or 0 when the frame moved 0.5 % of the width or less.
  const Case cases[] = {{72, Turn(72)}, {-72, Turn(-72)}, {300, Turn(120)}, {-500, Turn(-120)}, {3, 0}, {-2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    base->currentAngle = 0;
    ScriptedInput::Press(360, 600);
    Frame();
    ScriptedInput::MoveTo(360 + c.dx, 600);
    Frame();
    EXPECT_NEAR(base->currentAngle, Turn(c.dx), 1e-4f);
    EXPECT_NEAR(Base::currentAngle2, base->currentAngle, 1e-6f);
    EXPECT_NEAR(std::remainder(RootAngle() - base->currentAngle, 360.0f), 0, 1e-3f);
    ASSERT_EQ(base->speedHistory.size(), 1u);
    EXPECT_NEAR(base->speedHistory[0], c.sample, 1e-4f);
    ScriptedInput::Release();
    Frame();
  }
  EXPECT_LT(Turn(72), 0) << "dragging right turns the tower by a negative angle";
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
  // Six times the four samples of -15, damped once in the same frame.
  EXPECT_NEAR(base->currentAngleSpeed, 6 * 4 * Turn(30) * (1 - 5 * kFrame), 1e-3f);
  EXPECT_TRUE(base->speedHistory.empty());
  const float released = base->currentAngle;
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(base->currentAngle, released - 40) << "the flick carries the turn on";
  EXPECT_GT(base->currentAngleSpeed, -3.0f) << "and dies out within a second";
}

TEST_F(BaseRotationTest, SlowDraggingOrAStillLastFrameStartsNoSpin) {
  // Slow: every frame below the threshold turns the tower but samples 0.
  ScriptedInput::Press(100, 600);
  Frame();
  for (int i = 1; i <= 5; ++i) {
    ScriptedInput::MoveTo(100 + 2.0f * i, 600);
    Frame();
  }
  EXPECT_NEAR(base->currentAngle, 5 * Turn(2), 1e-4f);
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

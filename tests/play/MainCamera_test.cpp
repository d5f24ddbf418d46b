/*
 * Runs MainCamera one frame at a time with Engine::Tick and reads back its height and viewport.
 * The camera follows a ball downwards at a fixed offset, shakes by moving the viewport's lower and
 * left edges for a given time, and rises once GoUp is called. The fixture starts it exactly at its
 * resting height, so a change in height comes from what the test does. Random and
 * PerformanceRecoder are shared between tests, so the first is seeded and the second cleared.
 */
#include "play/MainCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "services/PerformanceRecoder.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Setting a minimum back to 0 keeps the far edge up to float rounding.
void ExpectFullScreen(const Rect& r) {
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 0, 1e-6f);
  EXPECT_NEAR(r.width, 1, 1e-6f);
  EXPECT_NEAR(r.height, 1, 1e-6f);
}

class MainCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed repeats the same jitters in each run, which the counts and extremes below rely
    // on.
    Random::InitState(7);
    PerformanceRecoder::Clear();
    ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 10, 0});
    GameObject* go = GameObject::Create("Main Camera");
    // The ball's height of 10 plus the Yoffset of 8: the camera has nothing to catch up on at the
    // start.
    go->transform()->SetPosition({0, 18, -50});
    camera = go->AddComponent<Camera>();
    cam = go->AddComponent<MainCamera>();
    cam->mc = ball;
    cam->Yoffset = 8;
  }
  void TearDown() override {
    Engine::Shutdown();
    PerformanceRecoder::Clear();
  }

  float CameraY() const { return cam->transform()->position().y; }
  void SetBallY(float y) { ball->transform()->SetPosition({0, y, 0}); }

  // Frames until a running shake ends (the full viewport is back), or -1.
  int FramesUntilShakeEnds(int limit = 200) {
    // Counts from 1, as at least one frame is run before the flag is looked at.
    for (int frame = 1; frame <= limit; ++frame) {
      Engine::Tick(kFrame);
      if (!cam->isshakeCamera) return frame;
    }
    return -1;
  }

  GameObject* ball = nullptr;
  Camera* camera = nullptr;
  MainCamera* cam = nullptr;
};

TEST_F(MainCameraTest, IsTheSceneSingletonAndShakesItsOwnCamera) {
  // No frame has run yet, so both the instance and its camera must be ready once the component is
  // added.
  EXPECT_EQ(MainCamera::Instance(), cam);
  EXPECT_EQ(cam->selfCamera.get(), camera);
  EXPECT_EQ(cam->changeRect, (Rect{0, 0, 1, 1}));
}

TEST_F(MainCameraTest, ABounceLeavesTheCameraAndAFallMovesItTheSameFrame) {
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(CameraY(), 18);
  // Following the ball up would put the camera at 12 + 8 = 20.
  SetBallY(12);
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(CameraY(), 18);
  // 4.5 + 8 = 12.5, reached in one frame, without easing.
  SetBallY(4.5f);
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(CameraY(), 12.5f);
  EXPECT_EQ(cam->transform()->position().x, 0);
  EXPECT_EQ(cam->transform()->position().z, -50);
}

TEST_F(MainCameraTest, KeepsItsColumnAndNeverRises) {
  // Moved off its column on purpose: the next frame must bring x and z back to 0 and -50.
  cam->transform()->SetPosition({3, 18, 7});
  float lowestBall = 10;
  for (int frame = 0; frame < 300; ++frame) {
    // A ball that bounces up and down while sinking overall.
    const float y = 10 - frame * 0.05f + 3 * std::sin(frame * 0.3f);
    // The swing changes the height by up to 0.9 a frame against a steady drop of 0.05, so the ball
    // often rises, and only a new lowest point may move the camera.
    lowestBall = std::min(lowestBall, y);
    SetBallY(y);
    const float before = CameraY();
    Engine::Tick(kFrame);
    ASSERT_LE(CameraY(), before) << "frame " << frame;
    ASSERT_NEAR(CameraY(), lowestBall + 8, 1e-4f) << "frame " << frame;
    ASSERT_EQ(cam->transform()->position().x, 0);
    ASSERT_EQ(cam->transform()->position().z, -50);
  }
}

TEST_F(MainCameraTest, StandsStillWhenNotFollowingOrWithoutABall) {
  cam->isFolloving = false;
  SetBallY(-40);
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(CameraY(), 18);
  cam->isFolloving = true;
  // Put back first; at -40 the camera would drop to -32 as soon as it follows again.
  SetBallY(10);
  Destroy(ball);
  // The ball goes at the end of this frame, so the second tick is the first one without it.
  Engine::Tick(kFrame);
  Engine::Tick(kFrame);
  EXPECT_FALSE(cam->mc);
  EXPECT_FLOAT_EQ(CameraY(), 18);
}

TEST_F(MainCameraTest, ReportsTheFollowStepToThePerformanceRecorder) {
  Engine::Tick(kFrame);
  const auto& rows = PerformanceRecoder::datas();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& e) { return e.first == "MainCamera"; }));
}

TEST_F(MainCameraTest, AShakeJittersOnlyTheLowerLeftEdgesAndEndsAtTheFullScreen) {
  Engine::Tick(kFrame);
  cam->shake(3, 0.26f);
  int jitters = 0;
  Rect last = camera->rect();
  // Fifteen frames are 0.25 s, just short of the 0.26 s asked for.
  for (int frame = 1; frame <= 15; ++frame) {
    Engine::Tick(kFrame);
    const Rect r = camera->rect();
    ASSERT_TRUE(cam->isshakeCamera) << "frame " << frame;
    ASSERT_GE(r.xMin(), -0.005f - 1e-6f);
    ASSERT_LE(r.xMin(), 0.01f + 1e-6f);
    ASSERT_GE(r.yMin(), -0.005f - 1e-6f);
    ASSERT_LE(r.yMin(), 0.01f + 1e-6f);
    // The far edges must hold still, so moving a near edge has to change the width or height as
    // well.
    ASSERT_NEAR(r.xMax(), 1, 1e-6f);
    ASSERT_NEAR(r.yMax(), 1, 1e-6f);
    if (!(r == last)) ++jitters;
    last = r;
  }
  EXPECT_GE(jitters, 5);
  Engine::Tick(kFrame);  // 16 frames reach 0.26 s
  EXPECT_FALSE(cam->isshakeCamera);
  ExpectFullScreen(camera->rect());
  EXPECT_FLOAT_EQ(cam->shakeTime, cam->setShakeTime);
}

TEST_F(MainCameraTest, JittersAtMostFortyFiveTimesASecond) {
  Engine::Tick(kFrame);
  // Ten seconds, so that the shake outlasts the 60 frames counted here.
  cam->shake(3, 10);
  int jitters = 0;
  Rect last = camera->rect();
  for (int frame = 0; frame < 60; ++frame) {
    Engine::Tick(kFrame);
    // Counts frames on which the viewport changed; a limit of 45 a second means that some of the
    // 60 must repeat the last one.
    if (!(camera->rect() == last)) ++jitters;
    last = camera->rect();
  }
  EXPECT_GE(jitters, 20);
  EXPECT_LE(jitters, 45);
}

TEST_F(MainCameraTest, ANewShakeReplacesTheRunningOneAndTheNextLastsAsAsked) {
  Engine::Tick(kFrame);
  cam->shake(3, 0.26f);
  for (int i = 0; i < 5; ++i) Engine::Tick(kFrame);
  cam->shake(5, 0.44f);
  EXPECT_EQ(cam->shakeLevel, 5);
  float highest = -1;
  int frames = 0;
  for (; frames < 100 && cam->isshakeCamera; ++frames) {
    Engine::Tick(kFrame);
    highest = std::max(highest, camera->rect().xMin());
  }
  EXPECT_EQ(frames, 27);      // 0.44 s from the replacement, not what was left of 0.26 s
  EXPECT_GT(highest, 0.01f);  // a level-5 jitter reaches past what level 3 can
  ExpectFullScreen(camera->rect());

  // 0.11 s is 6.6 frames, so 7: nothing of the two earlier shakes may be left in the timer.
  cam->shake(3, 0.11f);
  EXPECT_EQ(FramesUntilShakeEnds(), 7);
  ExpectFullScreen(camera->rect());
}

TEST_F(MainCameraTest, WithoutAShakeTheViewportIsLeftAlone) {
  // Not the full screen, so a camera that rewrote its viewport while idle would be noticed.
  camera->SetRect(Rect{0.1f, 0.2f, 0.5f, 0.5f});
  for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(camera->rect(), (Rect{0.1f, 0.2f, 0.5f, 0.5f}));
}

TEST_F(MainCameraTest, GoUpRisesFifteenUnitsOverASecondAndStopsFollowing) {
  Engine::Tick(kFrame);
  cam->GoUp();
  EXPECT_FALSE(cam->isFolloving);
  // If the camera still followed, this would pull it down to -92.
  SetBallY(-100);
  for (int i = 0; i < 60; ++i) Engine::Tick(kFrame);
  // A steady climb moves 15 / 60 = 0.25 a frame, so the tolerance allows for about one frame.
  EXPECT_NEAR(CameraY(), 18 + 15, 0.3f);
  const float top = CameraY();
  for (int i = 0; i < 30; ++i) Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(CameraY(), top);
  EXPECT_FALSE(cam->isFolloving);
}

TEST_F(MainCameraTest, GoUpIsReachableByName) {
  Engine::Tick(kFrame);
  EXPECT_TRUE(cam->CallOperation("GoUp"));
  Engine::Tick(kFrame);
  EXPECT_GT(CameraY(), 18);
}
}  // namespace

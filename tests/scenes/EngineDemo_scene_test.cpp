/*
 * Runs the demo scene's ball through real physics steps and watches its height and vertical speed.
 * The fixture installs physics before building the scene, then ticks once and records the ball's
 * position as the start. From there the tests follow a landing with its bounce, a return from
 * below the rings, and a fall through their gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/EngineDemoScene.h"

namespace {
class EngineDemoScenePhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    PhysicsWorld::Install();
    // The fixed step equals the length of the ticks below, which keeps physics in pace with the
    // frames the tests count.
    Time::SetFixedDeltaTime(1.0f / 60);
    EngineDemoScene::Build();
    ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    Engine::Tick(1.0f / 60);
    start = ball->transform()->position();
  }
  void TearDown() override { Engine::Shutdown(); }
  float Y() const { return ball->transform()->position().y; }

  GameObject* ball = nullptr;
  glm::vec3 start{0};
};
}  // namespace

TEST_F(EngineDemoScenePhysics, BallLandsOnTheTopRingWithSparksAndBouncesBackUp) {
  float lowest = Y();
  int frame = 0;
  // Down until the ring stops it (a fall through a gap would go far lower).
  for (; frame < 120 && ball->GetComponent<Rigidbody>()->velocity().y <= 0; ++frame) {
    Engine::Tick(1.0f / 60);
    lowest = std::min(lowest, Y());
  }
  ASSERT_LT(frame, 120) << "the ball never landed";
  EXPECT_GT(lowest, -0.2f) << "it rests on the top of the top ring, not inside it";
  EXPECT_GT(ball->GetComponent<ParticleSystem>()->particleCount(), 0) << "the landing burst";
  float highest = Y();
  for (int i = 0; i < 60; ++i) {
    Engine::Tick(1.0f / 60);
    highest = std::max(highest, Y());
  }
  EXPECT_GT(highest, start.y - 0.6f) << "a bouncy ball comes most of the way back up";
}

TEST_F(EngineDemoScenePhysics, BallThatFellBelowTheRingsDropsInAgainFromTheStart) {
  ball->transform()->SetPosition({start.x, -30, start.z});
  ball->GetComponent<Rigidbody>()->SetVelocity({0, -12, 0});
  Engine::Tick(1.0f / 60);
  Engine::Tick(1.0f / 60);
  EXPECT_NEAR(Y(), start.y, 0.1f);
  // The ball was given -12, so a value above -1 shows that the return also reset the velocity.
  EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().y, -1) << "the old fall speed is gone";
}

TEST_F(EngineDemoScenePhysics, TurningRingsLetTheBallFallThroughTheirGaps) {
  float lowest = Y();
  // At most 3600 ticks, a simulated minute; the loop stops early once the ball is below -7.
  for (int i = 0; i < 60 * 60 && lowest > -7; ++i) {
    Engine::Tick(1.0f / 60);
    lowest = std::min(lowest, Y());
  }
  EXPECT_LT(lowest, -7) << "within a minute the gaps of all three rings come round under the ball";
}

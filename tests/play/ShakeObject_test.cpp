#include "play/ShakeObject.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {
constexpr float kFrame = 1.0f / 60;
const glm::vec3 kRest{1, 2, 3};

class ShakeObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::InitState(11);
    go = GameObject::Create("shaken");
    go->transform()->SetPosition(kRest);
    shaker = go->AddComponent<ShakeObject>();
  }
  void TearDown() override { Engine::Shutdown(); }

  glm::vec3 Position() const { return go->transform()->position(); }
  bool AtRest() const { return Position() == kRest; }
  // Frames until the object is back at rest, or -1.
  int FramesUntilRest(int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      Engine::Tick(kFrame);
      if (AtRest()) return frame;
    }
    return -1;
  }

  GameObject* go = nullptr;
  ShakeObject* shaker = nullptr;
};

TEST_F(ShakeObjectTest, ABurstJittersAroundTheRestPositionAndEndsThere) {
  EXPECT_EQ(shaker->_startPos, kRest);
  int moved = 0;
  int frame = 0;
  for (; frame < 100; ++frame) {
    Engine::Tick(kFrame);
    if (AtRest()) break;
    ++moved;
    ASSERT_LE(glm::distance(Position(), kRest), shaker->_distance + 1e-5f);
  }
  // 0.2 s of jitter at 60 frames a second, then one frame to settle.
  EXPECT_GE(moved, 11);
  EXPECT_LE(moved, 13);
  for (int i = 0; i < 60; ++i) {
    Engine::Tick(kFrame);
    ASSERT_TRUE(AtRest());
  }
}

TEST_F(ShakeObjectTest, BurstsRepeatEveryThreeSeconds) {
  int burstStarts = 0;
  bool wasAtRest = true;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    Engine::Tick(kFrame);
    if (wasAtRest && !AtRest()) ++burstStarts;
    wasAtRest = AtRest();
    if (frame == 60 * 2) {
      EXPECT_TRUE(AtRest());
    }
  }
  EXPECT_EQ(burstStarts, 3);  // at 0 s, 3 s and 6 s
}

TEST_F(ShakeObjectTest, BeginDuringABurstStartsAFullNewOne) {
  for (int i = 0; i < 6; ++i) Engine::Tick(kFrame);
  ASSERT_FALSE(AtRest());
  shaker->Begin();
  // A burst of its own full length: the old one does not keep counting.
  const int frames = FramesUntilRest();
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 13);
}

TEST_F(ShakeObjectTest, BeginFromOutsideMovesTheRhythmInsteadOfAddingBursts) {
  for (int i = 0; i < 60; ++i) Engine::Tick(kFrame);
  shaker->Begin();
  int burstStarts = 0;
  bool wasAtRest = AtRest();
  for (int frame = 0; frame < 60 * 5; ++frame) {
    Engine::Tick(kFrame);
    if (wasAtRest && !AtRest()) ++burstStarts;
    wasAtRest = AtRest();
    // Quiet where the old rhythm would have fired (3 s after the start).
    if (frame > 60 * 1 + 30 && frame < 60 * 2 + 50) {
      ASSERT_TRUE(AtRest()) << "frame " << frame;
    }
  }
  EXPECT_EQ(burstStarts, 1);  // only at 3 s after the outside Begin
}

TEST_F(ShakeObjectTest, AnObjectMovedMeanwhileJittersAroundItsRestAndSnapsBack) {
  Engine::Tick(kFrame);
  go->transform()->SetPosition({100, 0, 0});
  Engine::Tick(kFrame);
  EXPECT_LE(glm::distance(Position(), kRest), shaker->_distance + 1e-5f);
  EXPECT_GT(FramesUntilRest(), 0);
}

TEST_F(ShakeObjectTest, APauseBetweenStepsHoldsEachJitteredPosition) {
  shaker->_delayBetweenShakes = 0.05f;
  shaker->Begin();
  int changes = 0;
  glm::vec3 last = Position();
  for (int frame = 0; frame < 30; ++frame) {
    Engine::Tick(kFrame);
    if (Position() != last) ++changes;
    last = Position();
  }
  // A new position every 0.05 s (three frames), not every frame.
  EXPECT_GE(changes, 8);
  EXPECT_LE(changes, 11);
}
}  // namespace

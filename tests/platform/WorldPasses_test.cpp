#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Counts the frame hooks it overrides; LateUpdate is left to the base.
class Counter : public ComponentOf<Counter> {
 public:
  int updates = 0, fixed = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};

class LateOnly : public ComponentOf<LateOnly> {
 public:
  int lates = 0;
  void LateUpdate() override { ++lates; }
};

class WorldPassesTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

// The passes stop calling a hook a class leaves to the base, and only that hook of that component.
TEST_F(WorldPassesTest, HooksLeftToTheBaseAreSkippedWithoutLosingOverriddenOnes) {
  GameObject* go = GameObject::Create("go");
  auto* counter = go->AddComponent<Counter>();
  auto* late = go->AddComponent<LateOnly>();
  for (int i = 0; i < 3; ++i) Engine::Tick(Time::fixedDeltaTime());
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(counter->fixed, 2) << "the fixed steps of the first frame run before Start";
  EXPECT_EQ(late->lates, 3);
  EXPECT_TRUE(World::SkipsPass(counter, 2));
  EXPECT_FALSE(World::SkipsPass(counter, 1));
  EXPECT_TRUE(World::SkipsPass(late, 1));

  counter->SetEnabled(false);
  counter->SetEnabled(true);
  GameObject* copy = Instantiate(go);
  copy->GetComponent<Counter>()->updates = 0;
  copy->GetComponent<LateOnly>()->lates = 0;
  Engine::Tick(Time::fixedDeltaTime());
  Engine::Tick(Time::fixedDeltaTime());
  EXPECT_EQ(counter->updates, 5);
  EXPECT_EQ(copy->GetComponent<Counter>()->updates, 2) << "a copy of a learnt component still updates";
  EXPECT_EQ(copy->GetComponent<LateOnly>()->lates, 2);
}
}  // namespace

namespace {
class WorldDestroyTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(0.1f);
  }
};

// A sweep that asks again every frame for the same delayed destruction (broken pieces, spent effects)
// keeps one entry per object, and the object still goes when the first request falls due.
TEST_F(WorldDestroyTest, RepeatedDelayedDestroysOfAnObjectQueueItOnceAndTheFirstDueWins) {
  std::vector<Ref<GameObject>> swept;
  for (int i = 0; i < 10; ++i) swept.emplace_back(GameObject::Create("piece"));
  for (int frame = 0; frame < 5; ++frame) {
    for (const auto& g : swept) Destroy(g.get(), 2);
    Frames(1);
  }
  EXPECT_EQ(World::pendingDestroyCount(), 10u);
  Frames(14);  // 1.9 s after the first request
  EXPECT_TRUE(swept[0]);
  Frames(2);
  for (const auto& g : swept) EXPECT_FALSE(g) << "destroyed 2 s after the first request, not the last";
  EXPECT_EQ(World::pendingDestroyCount(), 0u);
}

TEST_F(WorldDestroyTest, AnEarlierRequestBringsTheDestructionForward) {
  Ref<GameObject> late(GameObject::Create("late"));
  Destroy(late.get(), 5);
  Destroy(late.get(), 0.5f);
  Frames(4);
  EXPECT_TRUE(late);
  Frames(2);
  EXPECT_FALSE(late);
  Frames(50);
  EXPECT_EQ(World::pendingDestroyCount(), 0u) << "the 5 s request found its object gone";

  Ref<GameObject> now(GameObject::Create("now"));
  Destroy(now.get(), 3);
  Destroy(now.get());
  Frames(1);
  EXPECT_FALSE(now) << "a destruction without delay goes at the end of the frame";
}
}  // namespace

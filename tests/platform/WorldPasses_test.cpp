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

/*
 * Checks that SingletonManager's Instance finds a component that already exists and never makes
 * one, and that TypeName drops namespaces. Once the found object is destroyed or its scene is
 * loaded again, the next call must find a live component.
 */
#include "core/SingletonManager.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeName.h"

namespace {
class Keeper : public SingletonManager<Keeper> {};

namespace inner {
class Nested {};
}  // namespace inner

class SingletonManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }
};

TEST_F(SingletonManagerTest, InstanceIsEmptyWithoutComponentAndNeverCreates) {
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_EQ(FindObjectOfType<Keeper>(), nullptr);
}

TEST_F(SingletonManagerTest, InstanceFindsFirstActiveAndRefindsAfterDestruction) {
  // Created before the others, so it would be the one found if inactive objects counted.
  GameObject* hidden = GameObject::Create("hidden");
  hidden->AddComponent<Keeper>();
  hidden->SetActive(false);
  GameObject* first = GameObject::Create("first");
  Keeper* a = first->AddComponent<Keeper>();
  GameObject* second = GameObject::Create("second");
  Keeper* b = second->AddComponent<Keeper>();

  EXPECT_EQ(Keeper::Instance(), a);
  EXPECT_EQ(Keeper::Instance(), a);
  Destroy(first);
  // Destroy needs this tick to take effect; after it, b is the only active Keeper left.
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(Keeper::Instance(), b);
}

TEST_F(SingletonManagerTest, InstanceFindsNewSceneComponentAfterReload) {
  int built = 0;
  SceneManager::SetBuildScene(0, "game", [&] {
    ++built;
    GameObject::Create("holder")->AddComponent<Keeper>();
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  Keeper* before = Keeper::Instance();
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(SceneManager::LoadSceneNow("game"));
  // Loading the same scene again ran its builder a second time, so there is a new Keeper.
  EXPECT_EQ(built, 2);
  Keeper* after = Keeper::Instance();
  ASSERT_NE(after, nullptr);
  // Compared with a fresh search and not with the old pointer, whose address the new component may
  // have been given.
  EXPECT_EQ(after, FindObjectOfType<Keeper>());
}

TEST(TypeNameTest, StripsNamespaces) {
  EXPECT_EQ(TypeName<Keeper>(), "Keeper");
  EXPECT_EQ(TypeName<inner::Nested>(), "Nested");
  EXPECT_EQ(TypeName<int>(), "int");
}
}  // namespace

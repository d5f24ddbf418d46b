/*
 * Registers two small scenes, loads the one holding a SceneForwarder and checks that a single
 * engine tick replaces it with the target scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "scenes/SceneForwarder.h"

namespace {
class SceneForwarderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Ends the running scene before the build list registered by the test is cleared.
    Engine::Shutdown();
    SceneManager::Reset();
  }
};

TEST_F(SceneForwarderTest, AnUnbuiltMenuSceneGoesOnToItsTargetOnItsFirstFrame) {
  SceneManager::SetBuildScene(0, "Start",
                              [] { GameObject::Create("StartRoot")->AddComponent<SceneForwarder>()->target = 1; });
  SceneManager::SetBuildScene(1, "Game", [] { GameObject::Create("GameRoot"); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  // One tick must cover both the forwarder's request and the load itself, as the new scene is
  // checked straight afterwards.
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
}
}  // namespace

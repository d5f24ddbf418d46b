/*
 * Checks the slide of a badge towards finalPosition, frame by frame, and its return to the start
 * when it is hidden.
 */
#include "ui/LevelAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
class LevelAnimationTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(LevelAnimationTest, EasesATenthOfTheRemainingWayAndSnapsBackWhenHidden) {
  GameObject* go = GameObject::Create("LevelBadge");
  go->transform()->SetLocalPosition({100, 50, 0});
  // initialPosition is taken as the component is added, so the position has to be set before this.
  auto* anim = go->AddComponent<LevelAnimation>();
  anim->finalPosition = {0, 50, 0};
  EXPECT_EQ(anim->initialPosition, glm::vec3(100, 50, 0));

  Engine::Tick(1.0f / 60);
  // Towards 0 from 100: 100 - 10 = 90, then 90 - 9 = 81.
  EXPECT_NEAR(go->transform()->localPosition().x, 90.0f, 1e-4);
  Engine::Tick(1.0f / 60);
  EXPECT_NEAR(go->transform()->localPosition().x, 81.0f, 1e-4);
  for (int i = 0; i < 200; ++i) Engine::Tick(1.0f / 60);
  EXPECT_NEAR(go->transform()->localPosition().x, 0.0f, 1e-3);

  go->SetActive(false);
  // No frame runs in between: hiding itself resets the position.
  EXPECT_EQ(go->transform()->localPosition(), glm::vec3(100, 50, 0));
  go->SetActive(true);
  Engine::Tick(1.0f / 60);
  EXPECT_NEAR(go->transform()->localPosition().x, 90.0f, 1e-4) << "it slides in again from the start";
}
}  // namespace

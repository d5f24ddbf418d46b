#include "ui/CDRotate.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
TEST(CDRotateTest, TurnsOneDegreeClockwiseAboutTheViewAxisPerFrame) {
  GameObject* disc = GameObject::Create("CD");
  disc->AddComponent<CDRotate>();
  for (int i = 0; i < 30; ++i) Engine::Tick(1.0f / 60);
  // Clockwise on screen: the disc's right axis dips below the horizontal.
  const glm::vec3 right = disc->transform()->right();
  EXPECT_NEAR(right.x, std::cos(glm::radians(30.0f)), 1e-4);
  EXPECT_NEAR(right.y, -std::sin(glm::radians(30.0f)), 1e-4);
  EXPECT_NEAR(right.z, 0.0f, 1e-5);
  Engine::Shutdown();
}
}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "scenes/ThemeContent.h"
#include "scenes/TowerContent.h"
#include "support/GameSceneHarness.h"
#include "tower/ChangeThemes.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// Where a ray from the camera leaves the solid cylinder the rings fill (any
// height), as a distance along the ray; negative when it misses it.
float ExitFromRings(const Ray& ray) {
  const float r = TowerContent::kOuterRadius;
  const glm::vec2 o(ray.origin.x, ray.origin.z), d(ray.direction.x, ray.direction.z);
  const float a = glm::dot(d, d), b = 2 * glm::dot(o, d), c = glm::dot(o, o) - r * r;
  const float disc = b * b - 4 * a * c;
  if (a < 1e-6f || disc < 0) return -1;
  return (-b + std::sqrt(disc)) / (2 * a);
}

// The game camera during play, at both phone shapes: the scenery of every
// theme must lie behind every part of the tower the camera can see, or its
// crystals and fruit slices cut through the rings.
class ThemeSceneryTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    Screen::SetSize(size.x, size.y, Rect{0, 0, float(size.x), float(size.y)});
    GameSceneHarness::Prepare(2, 5);
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    UI::Instance()->GamePlay();
    Frames(30);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }

  // The deepest point of the rings' cylinder anywhere in the view.
  float DeepestTowerPoint() const {
    float deepest = 0;
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 40; ++j) {
        const Ray ray = camera->ViewportPointToRay({i / 40.0f, j / 40.0f});
        const float t = ExitFromRings(ray);
        if (t > 0) deepest = std::max(deepest, camera->WorldToViewportPoint(ray.GetPoint(t)).z);
      }
    return deepest;
  }

  // The nearest corner of any scenery mesh shown under the background parent.
  static float NearestScenery(const Camera& cam, GameObject* parent, int* meshes) {
    float nearest = std::numeric_limits<float>::max();
    *meshes = 0;
    for (MeshRenderer* r : parent->GetComponentsInChildren<MeshRenderer>()) {
      if (!r->gameObject()->activeInHierarchy() || !r->renderMesh()) continue;
      ++*meshes;
      const Bounds b = r->renderMesh()->bounds();
      const glm::mat4 m = r->renderMatrix();
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner = b.center + b.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        nearest = std::min(nearest, cam.WorldToViewportPoint(glm::vec3(m * glm::vec4(corner, 1))).z);
      }
    }
    return nearest;
  }

  Camera* camera = nullptr;
};

TEST_P(ThemeSceneryTest, EveryThemesSceneryStaysBehindTheTower) {
  const float tower = DeepestTowerPoint();
  ASSERT_GT(tower, 20) << "the camera sees no tower";
  ChangeThemes* themes = GameObject::Find(ChangeThemes::kObjectName)->GetComponent<ChangeThemes>();
  ASSERT_TRUE(themes && themes->m_BackGroundParent);
  for (int i = 0; i <= ThemeContent::kThemes; ++i) {
    SCOPED_TRACE(ThemeContent::TemplateName(i));
    themes->change(i == ThemeContent::kThemes ? 1 : 0, i);
    Frames(1);
    int meshes = 0;
    const float scenery = NearestScenery(*camera, themes->m_BackGroundParent.get(), &meshes);
    EXPECT_GT(meshes, 0) << "the theme shows no scenery";
    EXPECT_GT(scenery, tower) << "the scenery starts " << scenery << " ahead of the camera, the tower reaches "
                              << tower;
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ThemeSceneryTest,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 2400)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });
}  // namespace

/*
 * Checks the tower's column in two settings: stacked by a whole level build, and as a single mesh
 * cut by hand. The first fixture feeds a level row to CreateLevel, then ticks the engine so that
 * the lowest segment is cut at the finish height. The second builds one segment, gives it to a
 * clipping component and inspects what the filter's mesh holds afterwards. Both look at triangle
 * indices as well as vertices, because a cut mesh can keep vertices that nothing draws.
 */
#include "scenes/ColumnSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "../tower/TowerFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tower/M_Plane.h"
#include "tower/MeshClipFunctions.h"

namespace {
constexpr float kEps = 1e-4f;
const glm::quat kIdentity{1, 0, 0, 0};

// The column segment of the content, as level construction stacks it and the
// clipping cuts it at the finish.
class ColumnInTheTowerTest : public TowerFixture {
 protected:
  // Both statics get the same level, so code that reads either one sees the level under test.
  void SetLevel(int level) {
    Loading::stageNo = level;
    Base::currentLevel = level;
  }
};

class ColumnClipTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
  // The filter is kept in the fixture because the result of Cut is read back from its mesh. The
  // caller's own pointer still refers to the uncut segment, whose vertex count serves as the
  // baseline.
  MeshClipFunctions* Object(std::shared_ptr<Mesh> mesh) {
    GameObject* go = GameObject::Create("Segment");
    filter = go->AddComponent<MeshFilter>(std::move(mesh));
    return go->AddComponent<MeshClipFunctions>();
  }
  static float LowestUsedY(const Mesh& m) {
    float lo = 1e30f;
    for (int i : m.triangles()) lo = std::min(lo, m.vertices()[i].y);
    return lo;
  }
  MeshFilter* filter = nullptr;
};

TEST_F(ColumnInTheTowerTest, TheColumnRunsFrom60DownPastTheFinishAndIsCutThereTheFrameAfter) {
  ColumnSegment::Register();
  grade[1] = Row(1, "1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0", {}, 0, 0, "0#0#0");
  CreateScene();
  base->UnitGeom = Resources::LoadTemplate(ColumnSegment::kTemplateName);
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  base->currentYOffset = -150;
  ASSERT_TRUE(base->CreateLevel());
  ASSERT_FLOAT_EQ(base->currentYOffset, -300);
  Transform* column = base->mainBranch->transform();
  ASSERT_EQ(column->childCount(), 25);
  for (int j = 0; j < 25; ++j) {
    GameObject* segment = column->GetChild(j)->gameObject();
    // Segments stand 15 apart: the last, j = 24, sits at 60 - 360 = -300, centred on the finish
    // height, so half of it reaches below and it alone carries the clipping component.
    EXPECT_FLOAT_EQ(segment->transform()->position().y, 60.0f - 15.0f * j);
    EXPECT_EQ(segment->GetComponent<MeshRenderer>()->sharedMaterial(), theme->m_ClinderMat);
    EXPECT_EQ(segment->GetComponent<MeshClipFunctions>() != nullptr, j == 24);
  }
  GameObject* last = column->GetChild(24)->gameObject();
  auto lowest = [&] {
    float y = 1e9f;
    // Clipping drops triangles; vertices no triangle uses may stay behind.
    const Mesh* mesh = last->GetComponent<MeshFilter>()->mesh();
    for (int index : mesh->triangles()) y = std::min(y, last->transform()->TransformPoint(mesh->vertices()[index]).y);
    return y;
  };
  // Before the first tick the last segment is whole and ends half its height lower, at -300 - 7.5.
  EXPECT_NEAR(lowest(), -307.5f, 1e-3f) << "not cut in the frame of the build";
  Engine::Tick(1.0f / 60);
  Engine::Tick(1.0f / 60);
  EXPECT_NEAR(lowest(), -300.0f, 1e-3f);
}

TEST_F(ColumnClipTest, ColumnCutAtMidHeightEndsFlushWithOpenEdge) {
  auto segment = ColumnSegment::Build();
  Object(segment)->Cut(M_Plane(0, kIdentity));
  const Mesh& m = *filter->mesh();
  const int sides = ColumnSegment::kSides;
  // Every side quad is split through both its triangles: two new vertices each.
  EXPECT_EQ(m.vertexCount(), segment->vertexCount() + 2 * 2 * sides);
  EXPECT_NEAR(LowestUsedY(m), 0, kEps);
  int onPlane = 0;
  // Vertices made by the cut follow the original ones, so the loop starts at the old count.
  for (int v = segment->vertexCount(); v < m.vertexCount(); ++v) {
    EXPECT_NEAR(m.vertices()[v].y, 0, kEps);
    EXPECT_NEAR(m.uv()[v].y, 0.5f, kEps) << "v runs up the side";
    EXPECT_NEAR(m.normals()[v].y, 0, kEps) << "side normals stay horizontal";
    ++onPlane;
  }
  EXPECT_EQ(onPlane, 4 * sides);
  // No triangle lies in the cut plane: the end is left open, the bottom cap is gone, the top cap stays.
  const auto tris = m.triangles();
  // The top cap is one triangle per side, all at kHeight / 2.
  int capTriangles = 0;
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const auto& v = m.vertices();
    const bool flatAtCut =
        std::abs(v[tris[t]].y) < kEps && std::abs(v[tris[t + 1]].y) < kEps && std::abs(v[tris[t + 2]].y) < kEps;
    EXPECT_FALSE(flatAtCut);
    const float top = ColumnSegment::kHeight / 2;
    if (std::abs(v[tris[t]].y - top) < kEps && std::abs(v[tris[t + 1]].y - top) < kEps &&
        std::abs(v[tris[t + 2]].y - top) < kEps)
      ++capTriangles;
  }
  EXPECT_EQ(capTriangles, sides);
}

}  // namespace

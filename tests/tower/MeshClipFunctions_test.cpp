/*
 * Checks the clipping of a mesh by a plane in three layers: where one edge crosses (Line), which
 * edges of a triangle cross (M_Plane), and the cut of a whole mesh (MeshClipFunctions). A plane is
 * given as a height and a rotation, and what lies above it along its own axis is kept. Cut works
 * at once, while SetPlane leaves the work to the next engine tick. The mesh tests build an object
 * through the fixture, cut it and read the result back through filter, shutting the engine down
 * before the next case.
 */
#include "tower/MeshClipFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "tower/Line.h"
#include "tower/M_Plane.h"

namespace {
constexpr float kEps = 1e-4f;
// glm's quaternion constructor takes w first, so this is no rotation, and a plane made with it is
// horizontal.
const glm::quat kIdentity{1, 0, 0, 0};

class MeshClipTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }

  // An object showing mesh, with a clipping component.
  MeshClipFunctions* Object(std::shared_ptr<Mesh> mesh, const glm::vec3& at = glm::vec3(0)) {
    GameObject* go = GameObject::Create("Segment");
    go->transform()->SetPosition(at);
    // The member follows the latest object only, so a test has to read its result before it calls
    // Object again.
    filter = go->AddComponent<MeshFilter>(std::move(mesh));
    return go->AddComponent<MeshClipFunctions>();
  }
  MeshFilter* filter = nullptr;
};

// The corners get different uvs and normals, so an interpolated value shows which edge it came
// from.
std::shared_ptr<Mesh> Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({a, b, c});
  m->SetUV({{0, 0}, {1, 0}, {0, 1}});
  m->SetNormals({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  m->SetTriangles({0, 1, 2});
  return m;
}

// t is the position of the triangle's first index in the index list, so it goes up in threes. The
// result is not normalised: its direction follows the winding and its length is twice the area.
glm::vec3 FaceNormal(const Mesh& m, int t) {
  const auto tris = m.triangles();
  const auto& v = m.vertices();
  return glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
}

float Area(const Mesh& m) {
  float sum = 0;
  for (std::size_t t = 0; t < m.triangles().size(); t += 3) sum += 0.5f * glm::length(FaceNormal(m, int(t)));
  return sum;
}

// Goes through the index list because a cut drops triangles but leaves their vertices in the mesh;
// a scan of all vertices would find the removed ones.
float LowestUsedY(const Mesh& m) {
  float lo = 1e30f;
  for (int i : m.triangles()) lo = std::min(lo, m.vertices()[i].y);
  return lo;
}

// K is the fraction of the way from v0 to v1. In the second case y falls from 3 to -1 and meets 2
// after 1/4 of the way, where z is 8 / 4 = 2.
TEST(LineTest, EdgeCrossingsOfAHorizontalPlane) {
  struct Case {
    glm::vec3 v0, v1;
    float Y;
    bool crosses;
    float K;
    glm::vec3 point;
  } cases[] = {
      {{0, -1, 0}, {2, 1, 4}, 0, true, 0.5f, {1, 0, 2}}, {{0, 3, 0}, {0, -1, 8}, 2, true, 0.25f, {0, 2, 2}},
      {{0, 1, 0}, {0, 2, 0}, 0, false, 0, {0, 0, 0}},    // both above
      {{0, -1, 0}, {0, -2, 0}, 0, false, 0, {0, 0, 0}},  // both below
      {{5, 0, 5}, {0, -2, 0}, 0, false, 0, {0, 0, 0}},   // an endpoint on the plane
      {{0, 1, 0}, {5, 1, 5}, 1, false, 0, {0, 0, 0}},    // the edge lies in the plane
  };
  for (const Case& c : cases) {
    // Both outputs start at 9, so the zeros expected without a crossing have to be written by
    // getColide.
    glm::vec3 p(9);
    float K = 9;
    EXPECT_EQ(Line(c.v0, c.v1).getColide(c.Y, p, K), c.crosses);
    EXPECT_NEAR(K, c.K, kEps);
    EXPECT_NEAR(glm::distance(p, c.point), 0, kEps);
  }
}

TEST(LineTest, SharedAndOtherEndpoints) {
  const glm::vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  // The four calls cover the four pairings of ends: first with first, second with first, second
  // with second and first with second.
  EXPECT_EQ(Line(a, b).commonVec3(Line(a, c)), a);
  EXPECT_EQ(Line(b, a).commonVec3(Line(a, c)), a);
  EXPECT_EQ(Line(a, b).commonVec3(Line(c, b)), b);
  EXPECT_EQ(Line(c, a).commonVec3(Line(b, c)), c);
  EXPECT_EQ(Line(a, b).getAnOtherPoint(a), b);
  EXPECT_EQ(Line(a, b).getAnOtherPoint(b), a);
  // Equality is approximate: 1e-6 apart is the same point.
  EXPECT_EQ(Line(a, b).getAnOtherPoint(glm::vec3(1e-6f, 0, 0)), b);
}

// An edge with an endpoint on the plane does not count as crossing, which rules out both edges at
// the first corner. Only the opposite edge is left, and hasCollide is false for a single crossing.
TEST(MPlaneTest, VertexOnThePlaneGivesOneCrossing) {
  const M_Plane plane(0, kIdentity);
  const ContactInfo info = plane.getContactInfo({0, 0, 0}, {1, 1, 0}, {1, -1, 0});
  ASSERT_EQ(info._collideInfos.size(), 1u);
  EXPECT_FALSE(info.hasCollide());
  EXPECT_NEAR(glm::distance(info._collideInfos[0].second, glm::vec3(1, 0, 0)), 0, kEps);
}

TEST(MPlaneTest, CrossingsAreRecordedInEdgeOrderAndInWorldSpace) {
  const M_Plane flat(0.5f, kIdentity);
  // B alone above: edges A–B and B–C cross, C–A does not.
  ContactInfo info = flat.getContactInfo({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
  ASSERT_TRUE(info.hasCollide());
  EXPECT_EQ(info._collideInfos[0].first._v0, glm::vec3(0, 0, 0));
  EXPECT_EQ(info._collideInfos[1].first._v0, glm::vec3(0, 1, 0));
  EXPECT_NEAR(info.Ks[0].second, 0.5f, kEps);

  // A plane turned 90° about z is the vertical plane x = -Y; crossings come back in world space.
  const M_Plane turned(0.5f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // The turned axis points along -x, so the corners have heights 0, 1 and 0, the same figure as
  // the flat case above.
  info = turned.getContactInfo({0, 0, 0}, {-1, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(info.hasCollide());
  for (const auto& [edge, p] : info._collideInfos) EXPECT_NEAR(p.x, -0.5f, kEps);
}

// One triangle, every choice of lone vertex, lone vertex above or below.
TEST_F(MeshClipTest, SplitTriangleKeepsThePartAboveWithItsWinding) {
  const glm::vec3 up(0, 2, 0), dn(0, -2, 0);
  const glm::vec3 base[3] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  for (int lone = 0; lone < 3; ++lone) {
    for (const bool above : {true, false}) {
      glm::vec3 p[3];
      // Moves the lone corner to one side of the plane and the other two to the opposite side. At
      // 2 above and 2 below, each crossed edge is cut at its middle.
      for (int k = 0; k < 3; ++k) p[k] = base[k] + ((k == lone) == above ? up : dn);
      auto mesh = Triangle(p[0], p[1], p[2]);
      const glm::vec3 before = glm::cross(p[1] - p[0], p[2] - p[0]);
      MeshClipFunctions* clip = Object(mesh);
      clip->Cut(M_Plane(0, kIdentity));
      const Mesh& m = *filter->mesh();
      SCOPED_TRACE(testing::Message() << "lone " << lone << (above ? " above" : " below"));
      // Two edges cross and each adds one vertex after the original three, hence the loops over 3
      // and 4.
      ASSERT_EQ(m.vertexCount(), 5);
      // A lone corner above leaves one triangle. A lone corner below leaves a four-sided piece,
      // which takes two.
      ASSERT_EQ(m.triangles().size(), above ? 3u : 6u);
      for (int v = 3; v < 5; ++v) EXPECT_NEAR(m.vertices()[v].y, 0, kEps);
      EXPECT_NEAR(LowestUsedY(m), 0, kEps);
      // A positive dot product with the original normal means that the winding was kept; a flipped
      // triangle would face the other way.
      for (std::size_t t = 0; t < m.triangles().size(); t += 3) EXPECT_GT(glm::dot(FaceNormal(m, int(t)), before), 0);
      // Each new vertex sits halfway along its edge, so its uv and normal are the midpoints.
      for (int v = 3; v < 5; ++v) {
        const glm::vec2 uv = m.uv()[v];
        bool midpoint = false;
        for (int i = 0; i < 3; ++i)
          for (int j = i + 1; j < 3; ++j)
            if (glm::distance(m.vertices()[v], (p[i] + p[j]) * 0.5f) < kEps)
              midpoint = glm::distance(uv, (mesh->uv()[i] + mesh->uv()[j]) * 0.5f) < kEps &&
                         glm::distance(m.normals()[v], (mesh->normals()[i] + mesh->normals()[j]) * 0.5f) < kEps;
        EXPECT_TRUE(midpoint) << "vertex " << v;
      }
      Engine::Shutdown();
    }
  }
}

// A triangle with a corner on the plane has at most one crossing and is not split. It is kept or
// dropped whole, by the side of its farthest vertex: heights 2 and -1 keep it, 1 and -2 drop it.
TEST_F(MeshClipTest, TrianglesWhollyOnOneSideOrTouchingThePlane) {
  struct Case {
    const char* what;
    glm::vec3 a, b, c;
    bool kept;
  } cases[] = {
      {"above", {0, 1, 0}, {1, 2, 0}, {0, 3, 1}, true},
      {"below", {0, -1, 0}, {1, -2, 0}, {0, -3, 1}, false},
      {"vertex on plane, farthest above", {0, 0, 0}, {1, 2, 0}, {1, -1, 1}, true},
      {"vertex on plane, farthest below", {0, 0, 0}, {1, 1, 0}, {1, -2, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A second triangle far above keeps the mesh from being left whole when the first goes.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({c.a, c.b, c.c, {0, 10, 0}, {1, 10, 0}, {0, 11, 0}});
    mesh->SetTriangles({0, 1, 2, 3, 4, 5});
    Object(mesh)->Cut(M_Plane(0, kIdentity));
    const Mesh& m = *filter->mesh();
    // The count stays at 6 even when the triangle is dropped, because its vertices are left in the
    // mesh.
    EXPECT_EQ(m.vertexCount(), 6) << "nothing is split";
    EXPECT_EQ(m.triangles().size(), c.kept ? 6u : 3u);
    Engine::Shutdown();
  }
}

TEST_F(MeshClipTest, UnitCubeCutKeepsExactlyTheUpperSlab) {
  struct Case {
    float Y;
    float area;  // of the kept surface: four side strips plus the top face
  } cases[] = {{0.25f, 4 * 0.25f + 1}, {0.0f, 4 * 0.5f + 1}, {-0.4f, 4 * 0.9f + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Y);
    Object(MeshPrimitives::Cube(1))->Cut(M_Plane(c.Y, kIdentity));
    const Mesh& m = *filter->mesh();
    EXPECT_NEAR(LowestUsedY(m), c.Y, kEps);
    EXPECT_NEAR(Area(m), c.area, 1e-3f);
    // The uvs and normals have to grow along with the vertices that the cut adds.
    EXPECT_EQ(m.uv().size(), std::size_t(m.vertexCount()));
    EXPECT_EQ(m.normals().size(), std::size_t(m.vertexCount()));
    Engine::Shutdown();
  }
}

// The upper case is the exception to keeping only what lies above: a cut that would drop every
// triangle leaves the mesh as it was instead of empty.
TEST_F(MeshClipTest, PlaneMissingTheMeshChangesNothing) {
  struct Case {
    const char* what;
    float Y;
  } cases[] = {{"below every triangle", -10}, {"above every triangle: nothing would be kept", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto cube = MeshPrimitives::Cube(1);
    Object(cube)->Cut(M_Plane(c.Y, kIdentity));
    const Mesh& m = *filter->mesh();
    EXPECT_EQ(m.vertices(), cube->vertices());
    EXPECT_EQ(m.triangles(), cube->triangles());
    EXPECT_EQ(m.uv(), cube->uv());
    Engine::Shutdown();
  }
}

TEST_F(MeshClipTest, TurnedPlaneCutsAlongItsOwnAxis) {
  // Turned 90° about z the plane is x = -Y, and "above" is the side of smaller x.
  Object(MeshPrimitives::Cube(1))->Cut(M_Plane(-0.25f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))));
  const Mesh& m = *filter->mesh();
  float hi = -1e30f;
  for (int i : m.triangles()) hi = std::max(hi, m.vertices()[i].x);
  // With Y = -0.25 the plane is x = 0.25, and x from -0.5 to 0.25 is kept. That gives four strips
  // 0.75 wide plus the whole face at x = -0.5.
  EXPECT_NEAR(hi, 0.25f, kEps);
  EXPECT_NEAR(Area(m), 4 * 0.75f + 1, 1e-3f);
}

TEST_F(MeshClipTest, CutHappensOnTheFrameAfterSetPlaneInWorldSpaceAndOnlyOnce) {
  // The lowest segment of a tower ending at -300: centred at -300, cut through its middle.
  MeshClipFunctions* clip = Object(MeshPrimitives::Cylinder(2.5f, 15, 48), {0, -300, 0});
  // Nothing here hands this object to the clip component; it is found by its name and moved to the
  // height of the cut.
  GameObject* debugPlane = GameObject::Create("Plane");
  const int before = filter->sharedMesh()->vertexCount();
  clip->SetPlane(-300, kIdentity);
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), before) << "no cut before the next frame";
  Engine::Tick(1.0f / 60);
  const Mesh& m = *filter->mesh();
  const std::uint64_t version = m.version();
  // The mesh is centred on its own origin, so its local heights never come near -300. It gains
  // vertices only if the plane is applied in world space.
  EXPECT_GT(m.vertexCount(), before);
  // The cut empties the pending plane, which is why the second tick leaves the mesh alone.
  EXPECT_FALSE(clip->_CutPlane.has_value());
  EXPECT_NEAR(debugPlane->transform()->position().y, -300, kEps);
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(filter->mesh()->version(), version) << "one cut per SetPlane";
}

TEST_F(MeshClipTest, SplittingStopsAfterIndexTenThousand) {
  // 2000 thin triangles all crossing y = 0: each split takes 9 positions of the grown list.
  auto mesh = std::make_shared<Mesh>();
  std::vector<glm::vec3> v;
  std::vector<int> t;
  // 2000 triangles give 6000 indices, fewer than the limit, so position 10000 is reached only
  // because splitting lengthens the list.
  for (int k = 0; k < 2000; ++k) {
    const float x = k * 0.01f;
    const int b = int(v.size());
    v.insert(v.end(), {{x, -1, 0}, {x, 1, 0}, {x, -1, 1}});
    t.insert(t.end(), {b, b + 1, b + 2});
  }
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  Object(mesh)->Cut(M_Plane(0, kIdentity));
  // Split at positions 0, 9, …, 9999, the last at or below 10000: 9999 / 9 + 1 = 1112 triangles.
  const int split = 1112;
  // Two new vertices per split: 6000 + 2 * 1112 = 8224. The kept index count below is 3 * 1112 =
  // 3336.
  EXPECT_EQ(filter->mesh()->vertexCount(), 6000 + 2 * split);
  // Split ones keep their upper piece (one triangle); the rest have their farthest vertex below and go.
  EXPECT_EQ(filter->mesh()->triangles().size(), std::size_t(3 * split));
}

TEST(MeshClipIndexTest, GetIndexIsApproximateAndFirstWins) {
  // The position (1, 0, 0) is entered twice, and the earlier entry, 7, has to answer. A position
  // that matches no entry gives -1, which can't be mistaken for a vertex index.
  const MeshClipFunctions::IndexMap map = {{{0, 0, 0}, 4}, {{1, 0, 0}, 7}, {{1, 0, 0}, 9}};
  EXPECT_EQ(MeshClipFunctions::getIndex(map, {1e-6f, 0, 0}), 4);
  EXPECT_EQ(MeshClipFunctions::getIndex(map, {1, 0, 0}), 7);
  EXPECT_EQ(MeshClipFunctions::getIndex(map, {0.5f, 0, 0}), -1);
}
}  // namespace

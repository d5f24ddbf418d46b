/*
 * Builds ring pieces with RingMesh::Sector and checks the geometry through the mesh's own bounds,
 * vertices, normals, triangles and texture coordinates. The checks cover placement, winding, hard
 * edges, clamping of bad parameters and sharing of vertices. Most pieces come from Piece, which
 * fixes everything but the sweep, so the literal 1, 3 and 0.25 in the expectations follow from its
 * values.
 */
#include "scenes/RingMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The height of 0.5 is centred on y = 0, which puts the top face at 0.25.
RingMesh::Params Piece(float sweep) {
  RingMesh::Params p;
  p.innerRadius = 1;
  p.outerRadius = 3;
  p.height = 0.5f;
  p.sweepDegrees = sweep;
  p.bevel = 0.1f;
  p.segments = 6;
  return p;
}
}  // namespace

TEST(RingMesh, SectorIsCentredOnForwardSoItsForwardPointsOutward) {
  auto m = RingMesh::Sector(Piece(40));
  const Bounds b = m->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-5f);
  // With a 40 degree sweep the inner corners stand 20 degrees off the z axis, at z = cos 20° ≈
  // 0.94, so 0.7 leaves a margin.
  EXPECT_GT(b.min().z, 0.7f) << "the whole piece lies ahead, beyond the inner radius";
  EXPECT_NEAR(b.max().z, 3, 1e-5f);
  EXPECT_NEAR(b.max().y, 0.25f, 1e-5f);
  EXPECT_NEAR(b.max().x, 3 * std::sin(glm::radians(20.0f)), 1e-4f);
}

TEST(RingMesh, EveryVertexStaysInTheAnnulus) {
  auto m = RingMesh::Sector(Piece(36));
  for (const auto& v : m->vertices()) {
    // Distance from the vertical axis, height left out. Only vertices are held to it: a straight
    // edge between two points of the inner arc dips slightly inside radius 1.
    const float r = std::hypot(v.x, v.z);
    EXPECT_GE(r, 1 - 1e-4f);
    EXPECT_LE(r, 3 + 1e-4f);
  }
}

TEST(RingMesh, TrianglesFaceTheWayTheirNormalsPoint) {
  for (float sweep : {10.0f, 36.0f, 180.0f, 360.0f}) {
    auto m = RingMesh::Sector(Piece(sweep));
    const auto t = m->triangles();
    const auto& v = m->vertices();
    const auto& n = m->normals();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_FALSE(t.empty());
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // A triangle without area has no facing to compare, so it is passed over.
      if (glm::length(face) < 1e-8f) continue;
      // The sum is not divided by three, since only the sign of the dot product matters.
      const glm::vec3 mean = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
      EXPECT_GT(glm::dot(face, mean), 0) << "sweep " << sweep << " triangle " << i / 3;
    }
    for (const auto& normal : n) EXPECT_NEAR(glm::length(normal), 1, 1e-5f);
  }
}

TEST(RingMesh, TopStaysFlatAndBevelsRoundTheEdges) {
  auto m = RingMesh::Sector(Piece(36));
  int flatTop = 0, tilted = 0;
  for (std::size_t i = 0; i < m->vertices().size(); ++i) {
    const glm::vec3& v = m->vertices()[i];
    const glm::vec3& n = m->normals()[i];
    if (std::abs(v.y - 0.25f) < 1e-5f && n.y > 0.999f) ++flatTop;
    // A normal averaged between the top and an upright side would have y ≈ 0.71 and be counted
    // here.
    if (n.y > 0.1f && n.y < 0.9f) ++tilted;
  }
  EXPECT_GT(flatTop, 0);
  EXPECT_EQ(tilted, 0) << "bevel vertices take their neighbours' normals; none is averaged across the edge";
}

TEST(RingMesh, OutOfRangeParametersAreClampedIntoAValidPiece) {
  RingMesh::Params p;
  p.innerRadius = -2;
  // Both radii are negative and the outer one is the smaller, so neither can be used as given.
  p.outerRadius = -5;
  p.height = 0;
  p.sweepDegrees = 900;
  p.bevel = 10;
  p.segments = 0;
  auto m = RingMesh::Sector(p);
  EXPECT_GT(m->vertexCount(), 0);
  for (const auto& v : m->vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(RingMesh, FacesMeetingSmoothlyShareTheirVertices) {
  // Every vertex is transformed once per piece per frame; a duplicate costs the software GL for nothing.
  for (float bevel : {0.1f, 0.0f}) {
    RingMesh::Params p = Piece(36);
    p.bevel = bevel;
    auto m = RingMesh::Sector(p);
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto& uv = m->uv();
    // Two vertices count as duplicates only if position, normal and texture coordinate all agree;
    // at a hard edge the same position may appear again with another normal.
    for (std::size_t i = 0; i < v.size(); ++i)
      for (std::size_t j = i + 1; j < v.size(); ++j)
        EXPECT_FALSE(glm::length(v[i] - v[j]) < 1e-6f && glm::length(n[i] - n[j]) < 1e-6f &&
                     glm::length(uv[i] - uv[j]) < 1e-6f)
            << "bevel " << bevel << " vertices " << i << " and " << j;
  }
}

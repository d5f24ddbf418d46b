/*
 * Tests the data a mesh derives from its vertices, the checks it makes on index and per-vertex
 * lists, and how a mesh filter moves from a shared mesh to its own copy. The mesh tests work on
 * plain objects, several of them on the same unit square. The filter tests create game objects, so
 * their fixture shuts the engine down after each one.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"

namespace {
std::shared_ptr<Mesh> Square() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}
}  // namespace

TEST(Mesh, BoundsFollowVerticesAndRecalculate) {
  Mesh m;
  m.SetVertices({{-1, 2, 3}, {4, -5, 6}, {0, 0, -7}});
  EXPECT_EQ(m.bounds().min(), glm::vec3(-1, -5, -7));
  EXPECT_EQ(m.bounds().max(), glm::vec3(4, 2, 6));
  // Wipes the bounds that SetVertices worked out, so the last check passes only if they are
  // rebuilt from the vertices: x runs from -1 to 4, which gives a centre of 1.5.
  m.SetBounds(Bounds{});
  m.RecalculateBounds();
  EXPECT_EQ(m.bounds().center, glm::vec3(1.5f, -1.5f, -0.5f));
}

TEST(Mesh, SmoothNormalsFaceTheCameraSideOfClockwiseTriangles) {
  auto m = Square();
  m->RecalculateNormals();
  ASSERT_EQ(m->normals().size(), 4u);
  // Clockwise as seen from -z: the normals point at a viewer there.
  for (const auto& n : m->normals()) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 0, -1)), 0, 1e-6f);
}

TEST(Mesh, SharedVertexNormalIsTheMeanOfItsFaces) {
  // Two faces meeting at a right angle along the shared edge 0-1.
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
  // The first face lies in z = 0 with normal -z, the second in x = 0 with normal -x. Vertex 0
  // belongs to both, so its x and z must come out equal.
  m.SetTriangles({0, 1, 2, 0, 3, 1});
  m.RecalculateNormals();
  const glm::vec3 n0 = m.normals()[0];
  EXPECT_NEAR(glm::length(n0), 1, 1e-6f);
  EXPECT_NEAR(n0.x, n0.z, 1e-6f) << "equal weight to both faces";
  EXPECT_NEAR(glm::length(m.normals()[2]), 1, 1e-6f);
}

TEST(Mesh, BadIndexListsAreRepairedNotTrusted) {
  Log::Clear();
  auto m = Square();
  // Eight indices make two triples and a leftover pair. 0,2,9 goes because there are four
  // vertices, and 3,0 goes because it is no full triangle.
  m->SetTriangles({0, 1, 2, 0, 2, 9, 3, 0});
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Log::Contains("outside the vertex list"));
  EXPECT_TRUE(Log::Contains("not a multiple of 3"));
  // Shrinking the vertex list drops triangles that would reach past it.
  m->SetVertices({{0, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(m->triangles().empty());
}

TEST(Mesh, PerVertexListsOfTheWrongLengthAreRejected) {
  auto m = Square();
  m->SetNormals({{0, 0, -1}});
  EXPECT_TRUE(m->normals().empty());
  m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  EXPECT_EQ(m->uv().size(), 4u);
}

TEST(Mesh, SubmeshesKeepTheirOwnIndexLists) {
  auto m = Square();
  // Writing to submesh 1 adds it, and triangles() then joins both lists: 6 + 3 = 9 indices.
  m->SetTriangles({0, 2, 3}, 1);
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(m->triangles().size(), 9u);
  EXPECT_TRUE(m->GetTriangles(5).empty());
}

TEST(Mesh, EveryChangeMovesTheVersion) {
  auto m = Square();
  auto v = m->version();
  m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  EXPECT_GT(m->version(), v);
  v = m->version();
  m->RecalculateNormals();
  EXPECT_GT(m->version(), v);
}

class MeshFilterTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(MeshFilterTest, OwnCopyLeavesTheSharedMeshAndOtherFiltersAlone) {
  auto shared = Square();
  auto* a = GameObject::Create("A")->AddComponent<MeshFilter>(shared);
  auto* b = GameObject::Create("B")->AddComponent<MeshFilter>(shared);
  // The first mesh() call swaps the filter's shared mesh for a copy, and sharedMesh() returns that
  // copy from then on.
  Mesh* own = a->mesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->mesh(), own) << "the same copy on later calls";
  own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}});
  EXPECT_EQ(shared->vertexCount(), 4);
  EXPECT_EQ(b->sharedMesh(), shared);
  EXPECT_EQ(a->sharedMesh().get(), own);
}

TEST_F(MeshFilterTest, InstantiatedCopySharesUntilItAsksForItsOwn) {
  GameObject* original = GameObject::Create("Piece");
  auto* f = original->AddComponent<MeshFilter>(MeshPrimitives::Cube());
  Mesh* own = f->mesh();
  GameObject* copy = Instantiate(original);
  auto* g = copy->GetComponent<MeshFilter>();
  // The copied filter starts out on the original's own mesh and splits off when mesh() is called
  // on it.
  EXPECT_EQ(g->sharedMesh().get(), own);
  EXPECT_NE(g->mesh(), own);
}

TEST_F(MeshFilterTest, FilterWithoutAMeshGetsAnEmptyOneToEdit) {
  auto* f = GameObject::Create("Empty")->AddComponent<MeshFilter>();
  ASSERT_NE(f->mesh(), nullptr);
  EXPECT_EQ(f->mesh()->vertexCount(), 0);
}

#include "platform/render/FeatureEdges.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Screen.h"

namespace {
using Kind = FeatureEdges::Kind;

int Count(const FeatureEdges& e, Kind kind) {
  int n = 0;
  for (const auto& edge : e.edges()) n += edge.kind == kind;
  return n;
}

TEST(FeatureEdges, SplitVerticesAreWeldedAndEachEdgeIsSortedByTheAngleOfItsFaces) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    std::size_t points;
    int borders, creases, smooth;
  };
  const Case cases[] = {
      // Six faces of four vertices each weld to eight corners; twelve right-angled edges, six
      // diagonals inside the faces.
      {"cube", MeshPrimitives::Cube(), 8, 0, 12, 6},
      // One face: four open borders and its diagonal.
      {"quad", MeshPrimitives::Quad(), 4, 4, 0, 1},
      // Eight segments around, four rings: two poles and three rings of eight points, 48
      // triangles, so 26 + 48 - 2 = 72 edges, their faces meeting at 45 degrees or less.
      {"sphere", MeshPrimitives::Sphere(0.5f, 8, 4), 26, 0, 0, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FeatureEdges e(*c.mesh);
    EXPECT_EQ(e.points().size(), c.points);
    EXPECT_EQ(Count(e, Kind::Border), c.borders);
    EXPECT_EQ(Count(e, Kind::Crease), c.creases);
    EXPECT_EQ(Count(e, Kind::Smooth), c.smooth);
  }
}

// A camera 5 units before the origin looking along +z at a 100 × 100 picture.
class FeatureEdgesView : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(100, 100, Rect{0, 0, 100, 100});
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -5});
    camera = go->AddComponent<Camera>();
  }
  void TearDown() override {
    Engine::Shutdown();
    Screen::Reset();
  }
  // Visible edges of the mesh placed by a model matrix: how many points and lines.
  std::pair<std::size_t, std::size_t> Visible(const Mesh& mesh, const glm::mat4& model) const {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> lines;
    FeatureEdges(mesh).AppendVisible(camera->projectionMatrix() * camera->worldToCameraMatrix() * model,
                                     glm::vec4(0, 0, 100, 100), points, lines);
    for (const glm::vec3& p : points) {
      EXPECT_GE(p.z, 0);
      EXPECT_LE(p.z, 1);
    }
    return {points.size(), lines.size() / 2};
  }
  Camera* camera = nullptr;
};

TEST_F(FeatureEdgesView, ACubeShowsTheOutlinesOfTheFacesTurnedToTheViewer) {
  const auto cube = MeshPrimitives::Cube();
  // Face on: the front face's square; the sides are seen edge on.
  EXPECT_EQ(Visible(*cube, glm::mat4(1)), std::make_pair(std::size_t(4), std::size_t(4)));
  // Turned to show a corner: three faces, their six outer edges and the three where they meet.
  const glm::mat4 corner = glm::rotate(glm::rotate(glm::mat4(1), glm::radians(35.0f), glm::vec3(1, 0, 0)),
                                       glm::radians(45.0f), glm::vec3(0, 1, 0));
  EXPECT_EQ(Visible(*cube, corner), std::make_pair(std::size_t(7), std::size_t(9)));
}

TEST_F(FeatureEdgesView, ASmoothShapeShowsOnlyItsSilhouetteAsOneClosedLoop) {
  const auto sphere = MeshPrimitives::Sphere(0.5f, 16, 8);
  const auto [points, lines] = Visible(*sphere, glm::mat4(1));
  EXPECT_GE(lines, 8u);
  EXPECT_LT(lines, 48u) << "edges inside the outline";
  EXPECT_EQ(points, lines) << "a loop has as many ends as edges";
}

}  // namespace

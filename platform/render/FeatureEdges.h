#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Mesh;

// The edges of a mesh where its picture can show a stair-step: open borders,
// creases (faces meeting at a sharp angle, or with different materials) and
// smooth edges, which matter only where they turn into the silhouette.
// Vertices split for shading or texturing are welded by position first, so a
// hard edge between two split faces still counts as one edge.
class FeatureEdges final {
 public:
  // What an edge is; which ones show depends on which of its faces face the viewer.
  enum class Kind : std::uint8_t { Border, Crease, Smooth };
  struct Edge {
    std::uint32_t a, b;  // welded vertices
    std::uint32_t f, g;  // faces on either side (g == f for a border)
    Kind kind;
  };

  // Faces meeting at more than this angle (degrees) make a crease; gentler ones, such as a
  // bevel's, shade into each other and show only as a silhouette.
  static constexpr float kCreaseDegrees = 50;

  explicit FeatureEdges(const Mesh& mesh);

  // Positions of the welded vertices, mesh space.
  const std::vector<glm::vec3>& points() const { return points_; }
  // Welded vertex indices, three per face, in the mesh's winding.
  const std::vector<std::uint32_t>& faces() const { return faces_; }
  const std::vector<Edge>& edges() const { return edges_; }

  // Appends every edge that shows when the mesh is drawn with toClip into a viewport (x, y,
  // width, height): borders and creases of a face turned to the viewer, smooth edges between
  // a face turned to it and one turned away (front faces wind clockwise on screen, as the
  // renderer draws them). Each edge is two indices into points, where its ends go once each:
  // framebuffer pixels x, y from the lower left and window depth 0..1.
  void AppendVisible(const glm::mat4& toClip, const glm::vec4& viewport, std::vector<glm::vec3>& points,
                     std::vector<std::uint32_t>& lines) const;

 private:
  std::vector<glm::vec3> points_;
  std::vector<std::uint32_t> faces_;
  std::vector<Edge> edges_;
  // Scratch of AppendVisible, kept to spare an allocation per draw.
  static constexpr std::uint32_t kNotPlaced = 0xffffffffu;
  mutable std::vector<glm::vec4> screen_;
  mutable std::vector<std::uint8_t> front_;
  mutable std::vector<std::uint32_t> placed_;
};

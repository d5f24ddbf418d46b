/*
 * Builds the basic shapes by adding vertices to a MeshBuilder and joining them by index. Each
 * triangle is passed with a rough outward direction, and Tri settles the winding from it, so the
 * corner order written here does not matter. Positions are repeated wherever neighbouring faces
 * need different normals or texture coordinates.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Cube(float size) {
  MeshBuilder b;
  const float h = size * 0.5f;
  // Each face gets four vertices of its own, 24 in all, so that its normal stays flat up to the
  // edges.
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : axes) {
    // Two axes spanning the face.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // With n, u and w perpendicular unit vectors, n ± u ± w are the face's corners: for size 1 and
    // n = +z, (n - u - w) * h is (0.5, -0.5, 0.5).
    const glm::vec3 w = glm::cross(n, u);
    const int a = b.Add((n - u - w) * h, n, {0, 0});
    const int c = b.Add((n + u - w) * h, n, {1, 0});
    const int d = b.Add((n + u + w) * h, n, {1, 1});
    const int e = b.Add((n - u + w) * h, n, {0, 1});
    b.Tri(a, c, d, n);
    b.Tri(a, d, e, n);
  }
  return b.Make("Cube");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  MeshBuilder b;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kTau * 0.5f * r / rings;
    // The column at s == segments repeats the positions of column 0 with u = 1, so the texture
    // does not run backwards across the seam. The defaults give 17 rows of 25 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float theta = kTau * s / segments;
      const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      b.Add(n * radius, n, {float(s) / segments, 1 - float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a is a cell's upper corner and c the one a row below; a row is segments + 1 vertices long.
      const int a = r * (segments + 1) + s, c = a + segments + 1;
      const glm::vec3 out = b.n[a] + b.n[c + 1];
      // A pole row's vertices all share one position, so the top and bottom cells keep only the
      // triangle that has an area.
      if (r > 0) b.Tri(a, a + 1, c + 1, out);
      if (r < rings - 1) b.Tri(a, c + 1, c, out);
    }
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Quad(float width, float height) {
  MeshBuilder b;
  const float x = width * 0.5f, y = height * 0.5f;
  const glm::vec3 n(0, 0, -1);
  const int a = b.Add({-x, -y, 0}, n, {0, 0});
  const int c = b.Add({-x, y, 0}, n, {0, 1});
  const int d = b.Add({x, y, 0}, n, {1, 1});
  const int e = b.Add({x, -y, 0}, n, {1, 0});
  b.Tri(a, c, d, n);
  b.Tri(a, d, e, n);
  return b.Make("Quad");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  MeshBuilder b;
  const float h = height * 0.5f;
  // Vertices come in pairs, bottom at 2s and top at 2s + 1, and the last pair closes the texture
  // seam.
  for (int s = 0; s <= segments; ++s) {
    const float a = kTau * s / segments;
    const glm::vec3 n(std::sin(a), 0, std::cos(a));
    b.Add(n * radius + glm::vec3(0, -h, 0), n, {float(s) / segments, 0});
    b.Add(n * radius + glm::vec3(0, h, 0), n, {float(s) / segments, 1});
  }
  for (int s = 0; s < segments; ++s) {
    const int i = s * 2;
    const glm::vec3 out = b.n[i];
    b.Tri(i, i + 1, i + 3, out);
    b.Tri(i, i + 3, i + 2, out);
  }
  for (float side : {1.0f, -1.0f}) {
    const glm::vec3 n(0, side, 0);
    const int centre = b.Add({0, side * h, 0}, n, {0.5f, 0.5f});
    // The caps have rim vertices of their own because their normals point along y, not outwards
    // like the wall's.
    const int first = static_cast<int>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * s / segments;
      b.Add({std::sin(a) * radius, side * h, std::cos(a) * radius}, n,
            {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + s + 1, n);
  }
  return b.Make("Cylinder");
}

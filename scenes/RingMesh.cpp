#include "scenes/RingMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct ProfilePoint {
  float r, y;    // position in the (radius, height) plane
  float nr, ny;  // normal in that plane
};

// Adds a triangle whose front (clockwise as seen) faces the given outward direction.
void Tri(std::vector<int>& t, const std::vector<glm::vec3>& v, int a, int b, int c, const glm::vec3& outward) {
  if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
  t.insert(t.end(), {a, b, c});
}
}  // namespace

std::shared_ptr<Mesh> RingMesh::Sector(const Params& in) {
  Params p = in;
  p.innerRadius = std::max(0.0f, p.innerRadius);
  p.outerRadius = std::max(p.innerRadius + 1e-3f, p.outerRadius);
  p.height = std::max(1e-3f, p.height);
  p.sweepDegrees = std::clamp(p.sweepDegrees, 0.1f, 360.0f);
  p.segments = std::max(1, p.segments);
  const float b = std::clamp(p.bevel, 0.0f, 0.49f * std::min(p.outerRadius - p.innerRadius, p.height));
  const float ri = p.innerRadius, ro = p.outerRadius, h = p.height * 0.5f;

  // The profile's faces, each with its own end normals: flat faces keep one
  // normal, a bevel turns from its neighbour's normal to the other's, so
  // edges look rounded while the top stays flat.
  const std::vector<std::pair<ProfilePoint, ProfilePoint>> faces = {
      {{ri + b, h, 0, 1}, {ro - b, h, 0, 1}},      // top
      {{ro - b, h, 0, 1}, {ro, h - b, 1, 0}},      // outer upper bevel
      {{ro, h - b, 1, 0}, {ro, -h + b, 1, 0}},     // outer wall
      {{ro, -h + b, 1, 0}, {ro - b, -h, 0, -1}},   // outer lower bevel
      {{ro - b, -h, 0, -1}, {ri + b, -h, 0, -1}},  // bottom
      {{ri + b, -h, 0, -1}, {ri, -h + b, -1, 0}},  // inner lower bevel
      {{ri, -h + b, -1, 0}, {ri, h - b, -1, 0}},   // inner wall
      {{ri, h - b, -1, 0}, {ri + b, h, 0, 1}},     // inner upper bevel
  };

  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<int> t;
  const float sweep = glm::radians(p.sweepDegrees);
  const int steps = p.segments;
  auto at = [&](float angle, float r, float y) { return glm::vec3(r * std::sin(angle), y, r * std::cos(angle)); };

  const float perimeter = [&] {
    float s = 0;
    for (const auto& [a, c] : faces) s += std::hypot(c.r - a.r, c.y - a.y);
    return s;
  }();
  // Neighbouring faces meet with the same position and normal, so they share
  // one row of vertices along the arc: half the vertices to transform, and
  // the same picture. Rows split only where the normal jumps (no bevel) and
  // at the seam where the texture coordinate wraps.
  std::vector<std::pair<const ProfilePoint*, float>> rows;  // profile point, v
  std::vector<std::pair<int, int>> strips;                  // the two rows each face spans
  auto same = [](const ProfilePoint& x, const ProfilePoint& y) {
    return x.r == y.r && x.y == y.y && x.nr == y.nr && x.ny == y.ny;
  };
  float along = 0;
  for (const auto& [a, c] : faces) {
    const float len = std::hypot(c.r - a.r, c.y - a.y);
    if (len < 1e-6f) continue;
    if (rows.empty() || !same(*rows.back().first, a)) rows.emplace_back(&a, along / perimeter);
    const int from = static_cast<int>(rows.size()) - 1;
    along += len;
    rows.emplace_back(&c, along / perimeter);
    strips.emplace_back(from, from + 1);
  }
  const int perRow = steps + 1;
  for (const auto& [q, vCoord] : rows) {
    for (int s = 0; s <= steps; ++s) {
      const float u = static_cast<float>(s) / steps;
      const float angle = -sweep * 0.5f + sweep * u;
      v.push_back(at(angle, q->r, q->y));
      n.push_back(glm::normalize(glm::vec3(q->nr * std::sin(angle), q->ny, q->nr * std::cos(angle))));
      uv.push_back({u, vCoord});
    }
  }
  for (const auto& [from, to] : strips) {
    for (int s = 0; s < steps; ++s) {
      const int i = from * perRow + s, j = to * perRow + s;
      const glm::vec3 out = n[i] + n[j + 1];
      Tri(t, v, i, j, j + 1, out);
      Tri(t, v, i, j + 1, i + 1, out);
    }
  }

  // Flat end caps close the sector where it was cut.
  if (p.sweepDegrees < 360.0f) {
    for (float side : {-1.0f, 1.0f}) {
      const float angle = side * sweep * 0.5f;
      const glm::vec3 normal(side * std::cos(angle), 0, -side * std::sin(angle));
      const int first = static_cast<int>(v.size());
      for (const auto& [a, c] : faces) {
        // Without a bevel its corner points coincide; one of them is enough.
        if (std::hypot(c.r - a.r, c.y - a.y) < 1e-6f) continue;
        v.push_back(at(angle, a.r, a.y));
        n.push_back(normal);
        uv.push_back({(a.r - ri) / (ro - ri), (a.y + h) / (2 * h)});
      }
      // The profile is convex: a fan from its first point covers it.
      const int count = static_cast<int>(v.size()) - first;
      for (int k = 1; k + 1 < count; ++k) Tri(t, v, first, first + k, first + k + 1, normal);
    }
  }

  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("RingSector");
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(t));
  return mesh;
}

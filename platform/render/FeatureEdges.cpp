/*
 * Finds the edges of a mesh once and then picks, per draw, those that show as an outline. The
 * constructor welds vertices by position, gathers the faces on each edge and sorts the edges into
 * borders, creases and smooth ones. AppendVisible projects the welded points, marks the faces
 * turned to the viewer and emits the edges these marks select. It is const but writes scratch
 * members, so calls on one object must not overlap.
 */
#include "platform/render/FeatureEdges.h"

#include <cmath>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace {
// Positions closer than this are one vertex.
constexpr float kWeld = 1e-4f;

struct Quantized {
  std::int64_t x, y, z;
  bool operator==(const Quantized&) const = default;
};
struct QuantizedHash {
  std::size_t operator()(const Quantized& q) const {
    return std::hash<std::int64_t>()(q.x * 73856093 ^ q.y * 19349663 ^ q.z * 83492791);
  }
};

// Faces met so far along one edge.
struct Sides {
  std::uint32_t first = 0, second = 0;
  int count = 0;
};
}  // namespace

FeatureEdges::FeatureEdges(const Mesh& mesh) {
  std::unordered_map<Quantized, std::uint32_t, QuantizedHash> welded;
  std::vector<std::uint32_t> weldOf(mesh.vertices().size());
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    const glm::vec3& p = mesh.vertices()[i];
    // Rounds each coordinate to a grid cell: 0.00008 and 0.00012 both give 1 and weld. The first
    // position met in a cell stands for all of them.
    const Quantized q{std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
    auto [it, added] = welded.try_emplace(q, static_cast<std::uint32_t>(points_.size()));
    if (added) points_.push_back(p);
    weldOf[i] = it->second;
  }

  std::vector<glm::vec3> normals;
  std::vector<int> material;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const std::vector<int>& t = mesh.GetTriangles(s);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      const std::uint32_t a = weldOf[std::size_t(t[i])], b = weldOf[std::size_t(t[i + 1])],
                          c = weldOf[std::size_t(t[i + 2])];
      // Welding can collapse a thin triangle onto a line or a point; kept, it would add edges with
      // no real face beside them.
      if (a == b || b == c || a == c) continue;
      const glm::vec3 n = glm::cross(points_[b] - points_[a], points_[c] - points_[a]);
      const float len = glm::length(n);
      if (len <= 0) continue;
      faces_.insert(faces_.end(), {a, b, c});
      normals.push_back(n / len);
      material.push_back(s);
    }
  }

  std::unordered_map<std::uint64_t, Sides> sides;
  std::vector<std::uint64_t> order;
  for (std::uint32_t f = 0; f < normals.size(); ++f) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t u = faces_[f * 3 + k], v = faces_[f * 3 + (k + 1) % 3];
      // The smaller index goes in the high half, so 7-3 and 3-7, as two neighbouring faces walk
      // the edge, give the same key.
      const std::uint64_t key = (std::uint64_t(std::min(u, v)) << 32) | std::max(u, v);
      Sides& e = sides[key];
      if (e.count == 0) {
        e.first = f;
        order.push_back(key);
      } else if (e.count == 1) {
        e.second = f;
      }
      ++e.count;
    }
  }
  const float creaseCos = std::cos(glm::radians(kCreaseDegrees));
  edges_.reserve(order.size());
  for (std::uint64_t key : order) {
    const Sides& e = sides[key];
    Edge edge{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu), e.first,
              e.count > 1 ? e.second : e.first, Kind::Border};
    if (e.count > 1) {
      // The cosine falls as the angle grows: cos 50 is 0.643, so faces at 90 degrees (0) crease
      // and faces at 30 (0.866) stay smooth. With three or more faces on an edge only two are
      // stored, so it counts as a crease.
      const bool sharp = e.count > 2 || material[e.first] != material[e.second] ||
                         glm::dot(normals[e.first], normals[e.second]) < creaseCos;
      edge.kind = sharp ? Kind::Crease : Kind::Smooth;
    }
    edges_.push_back(edge);
  }
}

void FeatureEdges::AppendVisible(const glm::mat4& toClip, const glm::vec4& viewport, std::vector<glm::vec3>& points,
                                 std::vector<std::uint32_t>& lines) const {
  // Per point: window x, y, depth, and 1 when it lies in front of the eye (else -1).
  screen_.resize(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const glm::vec4 c = toClip * glm::vec4(points_[i], 1);
    if (c.w <= 1e-5f) {
      screen_[i] = glm::vec4(0, 0, 0, -1);
      continue;
    }
    const glm::vec3 ndc = glm::vec3(c) / c.w;
    screen_[i] = glm::vec4(viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z,
                           viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w, ndc.z * 0.5f + 0.5f, 1);
  }
  front_.resize(faces_.size() / 3);
  for (std::size_t f = 0; f < front_.size(); ++f) {
    const glm::vec4 &a = screen_[faces_[f * 3]], &b = screen_[faces_[f * 3 + 1]], &c = screen_[faces_[f * 3 + 2]];
    // Twice the signed area on screen with y up, negative for clockwise: (0,0), (0,1), (1,0) gives
    // -1, a front face.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    front_[f] = a.w > 0 && b.w > 0 && c.w > 0 && cross < 0;
  }
  // Edges of a loop share their ends: each point goes out once.
  placed_.assign(points_.size(), kNotPlaced);
  auto place = [&](std::uint32_t i) {
    if (placed_[i] == kNotPlaced) {
      // Indices count from the start of the caller's list, so several meshes can append to the
      // same one.
      placed_[i] = static_cast<std::uint32_t>(points.size());
      points.push_back(glm::vec3(screen_[i]));
    }
    return placed_[i];
  };
  const float x0 = viewport.x, y0 = viewport.y, x1 = viewport.x + viewport.z, y1 = viewport.y + viewport.w;
  for (const Edge& e : edges_) {
    const bool shows = e.kind == Kind::Smooth ? front_[e.f] != front_[e.g] : front_[e.f] || front_[e.g];
    if (!shows) continue;
    const glm::vec4 &a = screen_[e.a], &b = screen_[e.b];
    if (a.w < 0 || b.w < 0) continue;
    // Drops an edge only when both ends lie beyond the same side; one that may cross the viewport
    // stays.
    if ((a.x < x0 && b.x < x0) || (a.x > x1 && b.x > x1) || (a.y < y0 && b.y < y0) || (a.y > y1 && b.y > y1)) continue;
    lines.push_back(place(e.a));
    lines.push_back(place(e.b));
  }
}

#include "platform/physics/TriangleMesh.h"

#include <cmath>

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

TriangleMesh::TriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
  const int n = static_cast<int>(vertices.size());
  const std::size_t whole = indices.size() - indices.size() % 3;
  dropped_ = indices.size() % 3 ? 1 : 0;
  glm::vec3 lo(0), hi(0);
  bool any = false;
  for (std::size_t t = 0; t < whole; t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n || !Finite(vertices[a]) || !Finite(vertices[b]) ||
        !Finite(vertices[c])) {
      ++dropped_;
      continue;
    }
    for (int i : {a, b, c}) {
      const glm::vec3& v = vertices[static_cast<std::size_t>(i)];
      lo = any ? glm::min(lo, v) : v;
      hi = any ? glm::max(hi, v) : v;
      any = true;
    }
    indices_.insert(indices_.end(), {a, b, c});
  }
  if (indices_.empty()) return;
  vertices_.reserve(vertices.size() * 3);
  for (const glm::vec3& v : vertices) {
    // Unused corners may be non-finite; they must not reach Bullet's bounds.
    const glm::vec3 safe = Finite(v) ? v : lo;
    vertices_.insert(vertices_.end(), {safe.x, safe.y, safe.z});
  }
  center_ = 0.5f * (lo + hi);
  radius_ = 0.5f * glm::length(hi - lo);
  array_ = std::make_unique<btTriangleIndexVertexArray>(triangleCount(), indices_.data(), 3 * sizeof(int), n,
                                                        vertices_.data(), 3 * sizeof(btScalar));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
}

/*
 * Builds Bullet triangle trees from vertex and index lists and shares one tree between equal
 * inputs. Shared looks for a living mesh with the same data and otherwise constructs one. The
 * constructor filters out bad triangles, measures the bounds and then hands its own copies of the
 * data to Bullet.
 */
#include "platform/physics/TriangleMesh.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The triangles a shared tree was built from, to tell equal inputs apart from a hash collision.
struct SharedEntry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  // Weak, so the table does not keep a mesh alive once its users are gone.
  std::weak_ptr<const TriangleMesh> mesh;
};

std::uint64_t HashOf(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(vertices.data(), vertices.size() * sizeof(glm::vec3));
  mix(indices.data(), indices.size() * sizeof(int));
  return h ^ vertices.size();
}

// Compares bytes, as the hash does, so a list holding NaN still matches its own copy, which == on
// floats would deny.
bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0);
}
}  // namespace

std::shared_ptr<const TriangleMesh> TriangleMesh::Shared(const std::vector<glm::vec3>& vertices,
                                                         const std::vector<int>& indices) {
  static std::unordered_multimap<std::uint64_t, SharedEntry> shared;
  const std::uint64_t key = HashOf(vertices, indices);
  const auto [first, last] = shared.equal_range(key);
  for (auto it = first; it != last;) {
    if (auto mesh = it->second.mesh.lock()) {
      if (it->second.indices == indices && SameBits(it->second.vertices, vertices)) return mesh;
      ++it;
    } else {
      // Dead entries are cleared when their key is looked up again; erasing one leaves last valid.
      it = shared.erase(it);
    }
  }
  auto mesh = std::make_shared<const TriangleMesh>(vertices, indices);
  shared.emplace(key, SharedEntry{vertices, indices, mesh});
  return mesh;
}

TriangleMesh::TriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
  const int n = static_cast<int>(vertices.size());
  // Leftover indices count as one dropped triangle: 7 indices give 6 usable ones and one drop.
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
      // The first accepted corner starts the bounds, so the zero initial values do not pull them
      // towards the origin.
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
  // Half the box diagonal: corners (0, 0, 0) and (2, 4, 4) give centre (1, 2, 2) and radius 3.
  radius_ = 0.5f * glm::length(hi - lo);
  // Bullet keeps pointers into indices_ and vertices_ instead of copying them, so neither may be
  // resized or freed while the shape lives.
  array_ = std::make_unique<btTriangleIndexVertexArray>(triangleCount(), indices_.data(), 3 * sizeof(int), n,
                                                        vertices_.data(), 3 * sizeof(btScalar));
  shape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
}

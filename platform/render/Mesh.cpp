/*
 * Stores triangle geometry and checks it on the way in: index lists pass through Checked and
 * per-vertex lists through FitsVertices, both measured against the current vertex count. Vertices
 * therefore have to be set before normals, uvs, colours and triangles. Setting any of these lists
 * raises the version number, which tells the renderer that its GPU copy is stale.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

// version_ is left out, so the copy starts at 1 whatever number the source had reached.
Mesh::Mesh(const Mesh& other)
    : Object(other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      submeshes_(other.submeshes_),
      bounds_(other.bounds_) {}

void Mesh::SetVertices(std::vector<glm::vec3> v) {
  const bool shrank = v.size() < vertices_.size();
  vertices_ = std::move(v);
  // Indices must never reach past the vertex list, or the GPU reads garbage.
  if (shrank)
    for (auto& s : submeshes_) s = Checked(std::move(s));
  // Game code sets vertices then triangles; bounds follow the vertices as engines do.
  RecalculateBounds();
  Touch();
}

std::vector<int> Mesh::triangles() const {
  if (submeshes_.size() == 1) return submeshes_[0];
  std::vector<int> all;
  for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// Trims the list to whole triangles, then keeps those whose three indices all lie in 0..n-1. With
// 4 vertices, {0,1,2, 2,3,4, 1} first loses the trailing 1, then the triangle 2,3,4 because 4 is
// out of range.
std::vector<int> Mesh::Checked(std::vector<int> t) const {
  const std::size_t whole = t.size() - t.size() % 3;
  if (whole != t.size()) Log::Warning("mesh '" + name_ + "': index count is not a multiple of 3; the tail is dropped");
  t.resize(whole);
  const int n = vertexCount();
  std::vector<int> out;
  out.reserve(t.size());
  bool bad = false;
  for (std::size_t i = 0; i < t.size(); i += 3) {
    if (t[i] < 0 || t[i] >= n || t[i + 1] < 0 || t[i + 1] >= n || t[i + 2] < 0 || t[i + 2] >= n) {
      bad = true;
      continue;
    }
    out.insert(out.end(), {t[i], t[i + 1], t[i + 2]});
  }
  if (bad) Log::Warning("mesh '" + name_ + "': triangles with indices outside the vertex list were dropped");
  return out;
}

void Mesh::SetTriangles(std::vector<int> t) {
  submeshes_.assign(1, Checked(std::move(t)));
  Touch();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  // The method returns a reference, so the out-of-range case needs a list that outlives the call.
  static const std::vector<int> empty;
  if (submesh < 0 || submesh >= subMeshCount()) return empty;
  return submeshes_[submesh];
}

void Mesh::SetTriangles(std::vector<int> t, int submesh) {
  if (submesh < 0) {
    Log::Warning("mesh '" + name_ + "': negative submesh index ignored");
    return;
  }
  // Gaps become empty lists: writing submesh 3 of a mesh that has one leaves 1 and 2 empty.
  if (submesh >= subMeshCount()) submeshes_.resize(submesh + 1);
  submeshes_[submesh] = Checked(std::move(t));
  Touch();
}

namespace {
template <class T>
bool FitsVertices(const std::vector<T>& v, int count, const std::string& mesh, const char* what) {
  // An empty list passes, which lets a caller remove the attribute.
  if (v.empty() || static_cast<int>(v.size()) == count) return true;
  Log::Warning("mesh '" + mesh + "': " + what + " count " + std::to_string(v.size()) + " does not match " +
               std::to_string(count) + " vertices; ignored");
  return false;
}
}  // namespace

void Mesh::SetNormals(std::vector<glm::vec3> n) {
  if (!FitsVertices(n, vertexCount(), name_, "normal")) return;
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
  if (!FitsVertices(uv, vertexCount(), name_, "uv")) return;
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  if (!FitsVertices(c, vertexCount(), name_, "colour")) return;
  colors_ = std::move(c);
  Touch();
}

void Mesh::SetBounds(const Bounds& b) { bounds_ = b; }

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0));
  for (const auto& s : submeshes_) {
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const glm::vec3& a = vertices_[s[i]];
      const glm::vec3& b = vertices_[s[i + 1]];
      const glm::vec3& c = vertices_[s[i + 2]];
      // The unnormalised cross product weights each face by its area.
      const glm::vec3 f = glm::cross(b - a, c - a);
      n[s[i]] += f;
      n[s[i + 1]] += f;
      n[s[i + 2]] += f;
    }
  }
  for (auto& v : n) {
    const float len = glm::length(v);
    // A vertex used by no triangle, or only by zero-area ones, has no direction to normalise and
    // gets straight up.
    v = len > 1e-20f ? v / len : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(n);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  // One empty submesh remains, as in a new mesh.
  submeshes_.assign(1, {});
  bounds_ = Bounds{};
  Touch();
}

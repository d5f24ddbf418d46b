#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

// Triangle geometry: vertices with optional normals, texture coordinates and
// colours, and one or more index lists (submeshes, one per material).
// Meshes are shared: filters hold them by shared_ptr, and every setter bumps
// version() so the GPU copy is refreshed before the next draw.
class Mesh final : public Object {
 public:
  Mesh() = default;
  // A copy is a new mesh with the same data (the filter's own copy).
  Mesh(const Mesh& other);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Vertex positions in the mesh's own space.
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<glm::vec3> v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Indices of every submesh, concatenated (three per triangle).
  std::vector<int> triangles() const;
  // Sets a single index list; indices outside the vertex list are dropped (logged).
  void SetTriangles(std::vector<int> t);
  // Index list of one submesh (empty when out of range).
  const std::vector<int>& GetTriangles(int submesh) const;
  // Sets the index list of a submesh, growing the submesh count as needed.
  void SetTriangles(std::vector<int> t, int submesh);
  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  // Per-vertex normals (empty or one per vertex).
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void SetNormals(std::vector<glm::vec3> n);
  // Per-vertex texture coordinates (empty or one per vertex).
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void SetUV(std::vector<glm::vec2> uv);
  // Per-vertex colours (empty or one per vertex).
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> c);

  // Box around the vertices in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b);
  // Recomputes bounds from the vertices.
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
  void RecalculateNormals();
  // Removes every vertex and index.
  void Clear();

  // Bumped by every change; the renderer re-uploads when it moves.
  std::uint64_t version() const { return version_; }

 private:
  void Touch() { ++version_; }
  std::vector<int> Checked(std::vector<int> t) const;

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<int>> submeshes_{1};
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

/*
 * Gathers vertices and indexed triangles in lists and hands them over to a Mesh. Make moves the
 * lists out, so it comes last.
 */
#include "platform/render/MeshBuilder.h"

#include <utility>

#include "platform/render/Mesh.h"

int MeshBuilder::Add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& st) {
  v.push_back(p);
  n.push_back(normal);
  uv.push_back(st);
  return static_cast<int>(v.size()) - 1;
}

void MeshBuilder::Tri(int a, int b, int c, const glm::vec3& outward) {
  // A negative dot product means the winding faces against outward; swapping two corners reverses
  // it.
  if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
  t.insert(t.end(), {a, b, c});
}

void MeshBuilder::Backs() {
  const int count = static_cast<int>(v.size());
  // t grows in the loop below, so the fronts are read from a copy. With 4 vertices, the triangle
  // 0,1,2 gains the back 4,6,5.
  const std::vector<int> fronts = t;
  for (int i = 0; i < count; ++i) Add(v[i], -n[i], uv[i]);
  for (std::size_t i = 0; i < fronts.size(); i += 3)
    t.insert(t.end(), {fronts[i] + count, fronts[i + 2] + count, fronts[i + 1] + count});
}

std::shared_ptr<Mesh> MeshBuilder::Make(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->SetName(name);
  // Vertices go first because the mesh checks the other lists against their count.
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUV(std::move(uv));
  m->SetTriangles(std::move(t));
  m->RecalculateBounds();
  return m;
}

#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class Mesh;

// Collects vertices and triangles for a procedural mesh. The lists are open
// because shape builders stitch rings and fans by index.
struct MeshBuilder {
  std::vector<glm::vec3> v;   // positions
  std::vector<glm::vec3> n;   // normals, one per position
  std::vector<glm::vec2> uv;  // texture coordinates, one per position
  std::vector<int> t;         // triangle indices, three per triangle

  // Adds a vertex and returns its index.
  int Add(const glm::vec3& p, const glm::vec3& normal, const glm::vec2& st = {0, 0});
  // Adds a triangle, flipped if needed so that its front faces the outward direction.
  void Tri(int a, int b, int c, const glm::vec3& outward);
  // Copies every vertex with the normal turned round and adds the triangles
  // facing the other way, so a flat shape is lit and drawn from both sides.
  void Backs();
  // Moves the lists into a new mesh with its bounds computed.
  std::shared_ptr<Mesh> Make(const char* name);
};

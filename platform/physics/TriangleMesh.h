#pragma once
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

// The checked triangles of a MeshCollider and their Bullet tree, built once and
// shared by every copy of the collider (a tower has hundreds of copies of a
// few ring pieces); each body scales it with its own transform's scale.
class TriangleMesh final {
 public:
  // Keeps the triangles whose three indices are in range and whose corners are finite.
  TriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
  // The tree of these triangles, shared with every collider given the same ones while any of them
  // lives: a tower's templates hold hundreds of pieces cut from a few meshes, and a tree takes long to build.
  static std::shared_ptr<const TriangleMesh> Shared(const std::vector<glm::vec3>& vertices,
                                                    const std::vector<int>& indices);
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  // Number of triangles kept.
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Triangles dropped as out of range or non-finite.
  int droppedCount() const { return dropped_; }
  // The unscaled Bullet tree, null when no triangle was kept.
  btBvhTriangleMeshShape* shape() const { return shape_.get(); }
  // Bounding sphere of the kept corners.
  glm::vec3 boundsCenter() const { return center_; }
  float boundsRadius() const { return radius_; }

 private:
  std::vector<btScalar> vertices_;
  std::vector<int> indices_;
  int dropped_ = 0;
  glm::vec3 center_{0};
  float radius_ = 0;
  std::unique_ptr<btTriangleIndexVertexArray> array_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

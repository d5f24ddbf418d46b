#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class TriangleMesh;

// A triangle mesh. It never moves dynamically: on an object with a Rigidbody
// it is moved kinematically with the transform. Copies share the triangles.
class MeshCollider final : public ComponentOf<MeshCollider, Collider> {
 public:
  // Replaces the triangles: indices name vertex corners three by three; a
  // triangle with an index out of range or a non-finite corner is dropped (logged).
  void SetTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
  // Triangles that collide.
  int triangleCount() const;

  // The shared triangle tree scaled by the transform.
  bool BuildShape(PhysicsBody& body, const glm::vec3& scale) const override;
  // Bounding sphere of the kept triangles.
  void LocalBounds(glm::vec3& center, float& radius) const override;
  // Triangle meshes stay kinematic.
  bool CanBeDynamic() const override { return false; }

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

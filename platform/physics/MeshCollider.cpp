/*
 * Swaps in a shared triangle mesh and has the body rebuilt around it. The built shape points into
 * that mesh, so the body takes a reference of its own.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriangleMesh.h"

void MeshCollider::SetTriangles(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
  auto mesh = TriangleMesh::Shared(vertices, indices);
  if (mesh->droppedCount() > 0)
    Log::Warning("MeshCollider on " + name() + ": dropped " + std::to_string(mesh->droppedCount()) +
                 " bad triangle(s) (index out of range, non-finite corner or an incomplete triple)");
  if (mesh->triangleCount() == 0)
    Log::Warning("MeshCollider on " + name() + " has no triangles; it collides with nothing");
  // A body built earlier still holds the old mesh through shapeData, so its shape stays valid
  // until it is replaced.
  mesh_ = std::move(mesh);
  Refresh();
}

int MeshCollider::triangleCount() const { return mesh_ ? mesh_->triangleCount() : 0; }

bool MeshCollider::BuildShape(PhysicsBody& body, const glm::vec3& scale) const {
  if (!mesh_ || !mesh_->shape()) return false;
  // A flattened mesh gets no shape: a uniform scale of 0.00005 gives a product of 1.25e-13 and is
  // refused.
  if (std::abs(scale.x * scale.y * scale.z) < 1e-12f) return false;
  body.shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh_->shape(), btVector3(scale.x, scale.y, scale.z));
  body.shapeData = mesh_;
  body.center = glm::vec3(0);
  return true;
}

void MeshCollider::LocalBounds(glm::vec3& center, float& radius) const {
  center = mesh_ ? mesh_->boundsCenter() : glm::vec3(0);
  radius = mesh_ ? mesh_->boundsRadius() : 0.0f;
}

#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

// A sphere; the largest axis of the transform's scale scales the radius.
class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
 public:
  // Radius in local units (default 0.5); a negative or non-finite value becomes 0 (logged), which collides with
  // nothing.
  float radius() const { return radius_; }
  // Sets the radius.
  void SetRadius(float r);
  // Centre of the sphere in the object's local space.
  glm::vec3 center() const { return center_; }
  // Sets the centre.
  void SetCenter(const glm::vec3& c);

  // A sphere scaled by the largest axis.
  bool BuildShape(PhysicsBody& body, const glm::vec3& scale) const override;
  // The sphere itself.
  void LocalBounds(glm::vec3& center, float& radius) const override;

 private:
  float radius_ = 0.5f;
  glm::vec3 center_{0};
};

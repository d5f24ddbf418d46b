#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

// A box aligned with the object's axes; the transform's scale scales its size.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
 public:
  // Edge lengths in local units (default 1, 1, 1); negative or non-finite edges become 0 (logged).
  glm::vec3 size() const { return size_; }
  // Sets the edge lengths.
  void SetSize(const glm::vec3& s);
  // Centre of the box in the object's local space.
  glm::vec3 center() const { return center_; }
  // Sets the centre.
  void SetCenter(const glm::vec3& c);

  // A box scaled by the transform.
  bool BuildShape(PhysicsBody& body, const glm::vec3& scale) const override;
  // The box's bounding sphere.
  void LocalBounds(glm::vec3& center, float& radius) const override;

 private:
  glm::vec3 size_{1};
  glm::vec3 center_{0};
};

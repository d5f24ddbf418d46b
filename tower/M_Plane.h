#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tower/ContactInfo.h"

// A cutting plane: the points p with (inverse(rotation) · p).y == Y. "Plane
// space" below means a point with the inverse rotation applied.
class M_Plane {
 public:
  M_Plane() = default;
  M_Plane(float y, const glm::quat& q) : Y(y), rotation(q) {}

  // Crossings of the plane with the edges of the world-space triangle A, B, C
  // (edges A–B, C–A, B–C in that order; a crossing equal to an earlier one is not recorded twice).
  ContactInfo getContactInfo(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C) const;
  // Debug aid: moves an active scene object named "Plane" onto the plane.
  void draw() const;

  // A point in plane space.
  glm::vec3 ToPlaneSpace(const glm::vec3& world) const { return glm::inverse(rotation) * world; }

  float Y = 0;
  glm::quat rotation{1, 0, 0, 0};
};

#pragma once
#include <glm/glm.hpp>

// A half-line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
  // The point at distance d along the ray.
  glm::vec3 GetPoint(float d) const { return origin + direction * d; }
};

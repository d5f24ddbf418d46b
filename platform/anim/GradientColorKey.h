#pragma once
#include <glm/glm.hpp>

// A colour of a Gradient at a time in 0..1.
struct GradientColorKey {
  // Red, green, blue in 0..1.
  glm::vec3 color{1, 1, 1};
  // Position along the gradient, 0..1.
  float time = 0;
};

#pragma once

// An opacity of a Gradient at a time in 0..1.
struct GradientAlphaKey {
  // Opacity in 0..1.
  float alpha = 1;
  // Position along the gradient, 0..1.
  float time = 0;
};

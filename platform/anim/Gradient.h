#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/GradientAlphaKey.h"
#include "platform/anim/GradientColorKey.h"

// Colour over 0..1 from colour keys and alpha keys, kept separately as game
// engines do. With no keys it is opaque white.
class Gradient {
 public:
  // Blend interpolates linearly between keys; Fixed takes the next key's value.
  enum class Mode { Blend, Fixed };

  // Replaces the keys (each list sorted by time; times clamped to 0..1).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  // Colour (rgb) and alpha at time t (clamped to 0..1).
  glm::vec4 Evaluate(float t) const;
  // Colour keys in time order.
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  // Alpha keys in time order.
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  // Blend or Fixed.
  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
  Mode mode_ = Mode::Blend;
};

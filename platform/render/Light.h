#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"

// A directional light shining along its object's forward axis. The renderer
// lights the scene with the first enabled one.
class Light final : public ComponentOf<Light> {
 public:
  Light() = default;
  Light(const Light& other) : ComponentOf<Light>(other), color_(other.color_), intensity_(other.intensity_) {}
  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;

  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Multiplier of the colour (negative values read as 0).
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  // The direction the light travels, in world space.
  glm::vec3 direction() const;

  // The light the renderer uses: the first enabled one, or null.
  static Light* main();

 private:
  Color color_{1, 0.96f, 0.9f, 1};
  float intensity_ = 1;
};

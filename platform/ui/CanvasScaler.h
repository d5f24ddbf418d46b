#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Scales a canvas so a layout made for one screen fits another: at the
// reference resolution (720×1280) one canvas unit is one pixel; elsewhere the
// scale follows the width, the height, or a blend of the two.
class CanvasScaler final : public ComponentOf<CanvasScaler> {
 public:
  // How the scale is chosen.
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  // The screen size the layout was made for.
  glm::vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(const glm::vec2& r) { reference_ = r; }
  // 0 follows the width, 1 the height, between blends them (in log space).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // The scale of ConstantPixelSize.
  float scaleFactor() const { return constant_; }
  void SetScaleFactor(float s);

  // Pixels per canvas unit on a screen of that size (always above 0).
  float ScaleFor(int width, int height) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  glm::vec2 reference_{720, 1280};
  float match_ = 0;
  float constant_ = 1;
};

/*
 * Validates the scaler's settings and turns a screen size into a canvas scale.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

void CanvasScaler::SetMatchWidthOrHeight(float m) { match_ = std::clamp(m, 0.0f, 1.0f); }

void CanvasScaler::SetScaleFactor(float s) {
  // Written as a negated test so that NaN is refused too.
  if (!(s > 0)) {
    Log::Warning("canvas scale factor must be above 0; keeping " + std::to_string(constant_));
    return;
  }
  constant_ = s;
}

float CanvasScaler::ScaleFor(int width, int height) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
  if (width <= 0 || height <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
  // Blending logarithms keeps a half-way match fair to both axes.
  const float w = std::log2(width / reference_.x), h = std::log2(height / reference_.y);
  // At match 0.5, double width and half height give logs 1 and -1, so the scale is 1.
  return std::exp2(w + (h - w) * match_);
}

#pragma once
#include "platform/render/Color.h"

// Lighting values of the loaded scene. A scene load resets them to the
// defaults before the new scene's builder runs, so each scene sets its own.
class RenderSettings final {
 public:
  // Light that reaches every surface from all sides.
  static Color ambientLight() { return ambient_; }
  static void SetAmbientLight(const Color& c) { ambient_ = c; }
  // The default ambient light (a soft grey-blue).
  static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1};
  // Back to the defaults (scene loads, tests).
  static void Reset() { ambient_ = kDefaultAmbient; }

 private:
  static inline Color ambient_ = kDefaultAmbient;
};

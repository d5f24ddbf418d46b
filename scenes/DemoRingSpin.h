#pragma once
#include "platform/core/Component.h"

// Turns its object about the vertical axis with sideways pointer drags, and
// slowly on its own while nobody drags.
class DemoRingSpin final : public ComponentOf<DemoRingSpin> {
 public:
  // Degrees of turn per pixel of sideways drag.
  float degreesPerPixel = 0.4f;
  // Degrees per second while idle.
  float idleSpeed = 20;

  void Update() override;

 private:
  float lastX_ = 0;
  bool dragging_ = false;
};

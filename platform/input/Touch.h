#pragma once
#include <glm/glm.hpp>

#include "platform/input/TouchPhase.h"

// One finger on the screen during this frame, in screen pixels with the
// origin at the bottom-left corner.
struct Touch {
  // Small number, stable while the finger stays down; the lowest free one is reused.
  int fingerId = 0;
  // Position in pixels.
  glm::vec2 position{0, 0};
  // Movement since the previous frame (zero in the frame it began).
  glm::vec2 deltaPosition{0, 0};
  // Began, Moved, Stationary, Ended (last frame of the touch) or Canceled.
  TouchPhase phase = TouchPhase::Canceled;
};

#pragma once
#include "platform/core/Component.h"

// Turns the ad box's loading ring while it is shown, in real time, so it
// keeps turning when the game is paused behind the box.
class AdBoxSpinner : public ComponentOf<AdBoxSpinner> {
 public:
  // Degrees per second, clockwise on screen.
  float degreesPerSecond = 300;

  void Update() override;
};

#pragma once
#include "platform/core/Component.h"

// The engine demo's ball when it runs without physics: a steady parabolic
// hop above a floor height, with a burst of the object's particles at each
// landing.
class DemoBounce final : public ComponentOf<DemoBounce> {
 public:
  // Height of the ball's centre when it touches the floor.
  float floorY = 0;
  // Height of the hop above the floor.
  float hopHeight = 2;
  // Seconds from one landing to the next.
  float period = 0.8f;

  void Update() override;

 private:
  float phase_ = 0;
};

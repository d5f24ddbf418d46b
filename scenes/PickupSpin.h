#pragma once
#include "platform/core/Component.h"

// Turns a pickup's model slowly about the vertical and bobs it, so pickups
// catch the eye among the static pieces. Only the model moves: the trigger
// next to it stays where the level placed it.
class PickupSpin final : public ComponentOf<PickupSpin> {
 public:
  // Degrees per second about the vertical axis.
  float degreesPerSecond = 90;
  // Height of the bob above and below the rest position.
  float bobHeight = 0.2f;
  // Bobs per second.
  float bobRate = 0.8f;

  void Start() override;
  void Update() override;

 private:
  float restY_ = 0;
  float phase_ = 0;
};

#pragma once
#include "platform/core/GameObject.h"

// Breathes its object's scale around 1 so a waiting button draws the eye.
// Runs on real time: the menu may sit under a time scale of 0.
class ButtonPulse : public ComponentOf<ButtonPulse> {
 public:
  // Share of the size the scale swings by, and swings per second.
  float amount = 0.06f;
  float rate = 0.9f;

  void Update() override;
  void OnDisable() override;
};

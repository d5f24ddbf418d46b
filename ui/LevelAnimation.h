#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Slides its object towards finalPosition, 10 % of the remaining way per
// frame (so the speed follows the frame rate), and snaps it back to where it
// started when disabled, ready to slide in again next time it is shown.
class LevelAnimation : public ComponentOf<LevelAnimation> {
 public:
  glm::vec3 finalPosition{0};
  glm::vec3 initialPosition{0};

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

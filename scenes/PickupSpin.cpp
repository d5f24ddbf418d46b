/*
 * Spins its object and sets its height each frame from the rest height that Start records, so the
 * bob never drifts.
 */
#include "scenes/PickupSpin.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void PickupSpin::Start() { restY_ = transform()->localPosition().y; }

void PickupSpin::Update() {
  // Wrapping at one full bob keeps the phase small, so the sine stays precise over a long run.
  phase_ = std::fmod(phase_ + Time::deltaTime() * bobRate, 1.0f);
  transform()->Rotate({0, 1, 0}, degreesPerSecond * Time::deltaTime(), true);
  glm::vec3 p = transform()->localPosition();
  p.y = restY_ + bobHeight * std::sin(phase_ * 6.28318530718f);
  transform()->SetLocalPosition(p);
}

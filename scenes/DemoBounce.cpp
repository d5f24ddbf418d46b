/*
 * Advances a phase from 0 to 1 with frame time and turns it into a height, leaving x and z as they
 * are.
 */
#include "scenes/DemoBounce.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

void DemoBounce::Update() {
  const float p = std::max(0.05f, period);
  phase_ += Time::deltaTime() / p;
  if (phase_ >= 1) {
    // Dropping only the whole part keeps the overshoot: 2.3 becomes 0.3, with one burst.
    phase_ -= static_cast<float>(static_cast<int>(phase_));
    if (auto* fx = GetComponent<ParticleSystem>()) fx->Emit(14);
  }
  // 4t(1-t) is 0 at both landings and 1 at the top.
  const float lift = 4 * phase_ * (1 - phase_);
  glm::vec3 pos = transform()->position();
  pos.y = floorY + hopHeight * lift;
  transform()->SetPosition(pos);
}

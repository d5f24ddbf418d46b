/*
 * Empties the object's particle system on disable, if it has one.
 */
#include "scenes/SkinTrail.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void SkinTrail::OnDisable() {
  if (auto* trail = GetComponent<ParticleSystem>()) trail->Clear();
}

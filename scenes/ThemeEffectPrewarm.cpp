/*
 * Steps each particle system it finds forward by that system's own start lifetime.
 */
#include "scenes/ThemeEffectPrewarm.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void ThemeEffectPrewarm::Start() {
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
    ps->Simulate(ps->main.startLifetime);
}

/*
 * Plays the clip named by m_name once at start; without an animation it logs a warning with the
 * object's name and plays nothing.
 */
#include "ui/PlayAnimationOnstart.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "services/Debug.h"

void PlayAnimationOnstart::DeclareReferences(References& refs) { refs.Field("m_anim", m_anim, References::kRequired); }

void PlayAnimationOnstart::Start() {
  Animation* anim = m_anim.get();
  if (!anim) {
    Debug::LogWarning("PlayAnimationOnstart on '" + name() + "' has no animation to play");
    return;
  }
  anim->Play(m_name);
}

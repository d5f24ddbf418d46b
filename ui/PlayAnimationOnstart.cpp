#include "ui/PlayAnimationOnstart.h"

#include "platform/anim/Animation.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "services/Debug.h"

void PlayAnimationOnstart::RemapReferences(const CloneMap& map) { map.Remap(m_anim); }

void PlayAnimationOnstart::Start() {
  Animation* anim = m_anim.get();
  if (!anim) {
    Debug::LogWarning("PlayAnimationOnstart on '" + name() + "' has no animation to play");
    return;
  }
  anim->Play(m_name);
}

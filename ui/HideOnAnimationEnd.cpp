#include "ui/HideOnAnimationEnd.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/CloneMap.h"
#include "platform/core/World.h"
#include "play/NewAddCoreText.h"

void HideOnAnimationEnd::RemapReferences(const CloneMap& map) { map.Remap(anim); }

void HideOnAnimationEnd::Update() {
  Animation* a = anim.get();
  if (!a) return;
  AnimationState* state = a->GetState(strName);
  if (!state) return;
  const float t = state->normalizedTime();
  if (t != 0) {
    if (t < 1) {
      isPlay = true;
      return;
    }
  } else if (!isPlay) {
    return;
  }
  if (Transform* parent = transform()->parent())
    if (auto* list = parent->gameObject()->GetComponent<NewAddCoreText>()) list->Remove(gameObject());
  gameObject()->SetActive(false);
  Destroy(gameObject());
}

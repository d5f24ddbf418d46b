/*
 * Polls one named clip and removes the object after it ends, first from the parent's lists and
 * then from the scene. Without the animation or a state of that name it does nothing.
 */
#include "ui/HideOnAnimationEnd.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "play/NewAddCoreText.h"
#include "progression/NewAddNanGuaReward.h"

void HideOnAnimationEnd::DeclareReferences(References& refs) { refs.Field("anim", anim, References::kRequired); }

void HideOnAnimationEnd::Update() {
  Animation* a = anim.get();
  if (!a) return;
  AnimationState* state = a->GetState(strName);
  if (!state) return;
  const float t = state->normalizedTime();
  // A reading of 0 before the start returns below, 0.4 sets isPlay, and then either 1 or a drop
  // back to 0 goes on to the removal.
  if (t != 0) {
    if (t < 1) {
      isPlay = true;
      return;
    }
  } else if (!isPlay) {
    return;
  }
  if (Transform* parent = transform()->parent()) {
    if (auto* list = parent->gameObject()->GetComponent<NewAddCoreText>()) list->Remove(gameObject());
    if (auto* list = parent->gameObject()->GetComponent<NewAddNanGuaReward>()) list->Remove(gameObject());
  }
  gameObject()->SetActive(false);
  Destroy(gameObject());
}

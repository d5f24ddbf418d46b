/*
 * Hands one skin's effect references to the ball controller and declares the same references by
 * field name. Both paths go through Effects, so its order decides which slot of the ball's list
 * each effect lands in.
 */
#include "play/ActiveSkinEffect.h"

#include <string>

#include "platform/core/References.h"
#include "play/mc.h"
#include "services/Debug.h"

ActiveSkinEffect::ActiveSkinEffect() { RegisterOperation("ActiveSkin", &ActiveSkinEffect::ActiveSkin); }

void ActiveSkinEffect::ActiveSkin() {
  GameObject* ball = GameObject::FindWithTag(mc::kTag);
  mc* controller = ball ? ball->GetComponent<mc>() : nullptr;
  if (!controller) {
    Debug::Log("ActiveSkinEffect.ActiveSkin: no object tagged \"mc\" with a ball controller; skin " + name() +
               " not handed over");
    return;
  }
  // Emptied first, so each hand-over leaves exactly nine entries. Unset references are copied too,
  // since skipping one would shift the effects after it into wrong slots.
  controller->skinEffectList.clear();
  for (const Ref<GameObject>* effect : Effects()) controller->skinEffectList.push_back(*effect);
}

void ActiveSkinEffect::HideOnBallEffects() {
  for (const Ref<GameObject>* effect : {&_littleChongCi, &_bigChongCi, &_ReviveEffect})
    if (GameObject* g = effect->get(); g && g->activeSelf()) g->SetActive(false);
}

std::array<Ref<GameObject>*, 9> ActiveSkinEffect::Effects() {
  return {&_littlePot, &_largePot,     &_littleChongCi, &_bigChongCi, &_GloalColor,
          &_EndEffect, &_ReviveEffect, &_FinishEffect,  &_BoomEffect};
}

void ActiveSkinEffect::DeclareReferences(References& refs) {
  // Runs parallel to Effects(): entry i names the reference at slot i, so a reorder of one needs
  // the same reorder of the other.
  static constexpr const char* kNames[] = {"_littlePot",    "_largePot",     "_littleChongCi",
                                           "_bigChongCi",   "_GloalColor",   "_EndEffect",
                                           "_ReviveEffect", "_FinishEffect", "_BoomEffect"};
  const std::array<Ref<GameObject>*, 9> effects = Effects();
  for (std::size_t i = 0; i < effects.size(); ++i) refs.Field(kNames[i], *effects[i], References::kRequired);
}

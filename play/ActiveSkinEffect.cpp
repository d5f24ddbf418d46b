#include "play/ActiveSkinEffect.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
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
  controller->skinEffectList.clear();
  for (const Ref<GameObject>* effect : Effects()) controller->skinEffectList.push_back(*effect);

  auto& animators = controller->animator;
  if (animators.size() < static_cast<std::size_t>(kCharacters)) animators.resize(kCharacters);
  const int who = PlayerPrefs::GetInt(PrefKeys::Player1);
  if (who < 0 || who >= static_cast<int>(animators.size())) {
    Debug::Log("ActiveSkinEffect.ActiveSkin: stored \"Player1\" " + std::to_string(who) +
               " is no character slot; the animator list is left as it was");
    return;
  }
  animators[static_cast<std::size_t>(who)] = gameObject()->GetComponentInChildren<Animator>(true);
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
  static constexpr const char* kNames[] = {"_littlePot",    "_largePot",     "_littleChongCi",
                                           "_bigChongCi",   "_GloalColor",   "_EndEffect",
                                           "_ReviveEffect", "_FinishEffect", "_BoomEffect"};
  const std::array<Ref<GameObject>*, 9> effects = Effects();
  for (std::size_t i = 0; i < effects.size(); ++i) refs.Field(kNames[i], *effects[i], References::kRequired);
}

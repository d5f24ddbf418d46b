#pragma once
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Sits on each skin model and holds that skin's nine effects in the slot
// order of mc::skinEffectList. Showing a skin model hands them to the ball.
class ActiveSkinEffect : public ComponentOf<ActiveSkinEffect> {
 public:
  ActiveSkinEffect();

  Ref<GameObject> _littlePot;
  Ref<GameObject> _largePot;
  Ref<GameObject> _littleChongCi;
  Ref<GameObject> _bigChongCi;
  Ref<GameObject> _GloalColor;
  Ref<GameObject> _EndEffect;
  Ref<GameObject> _ReviveEffect;
  Ref<GameObject> _FinishEffect;
  Ref<GameObject> _BoomEffect;

  // Replaces the ball's effect list with this skin's nine effects. The ball's
  // animators stay those of the characters that ride with it: a skin's own
  // Animator only dresses the skin.
  void ActiveSkin();

  // Switches off the trails and the shield. They live beside the model, not
  // under it, so that the bat form can hide the model while the fire trail
  // burns; skin switching calls this for the skin it leaves, or a trail the
  // ball no longer controls would stay lit.
  void HideOnBallEffects();
  void DeclareReferences(References& refs) override;

 private:
  // The nine effects in slot order.
  std::array<Ref<GameObject>*, 9> Effects();
};

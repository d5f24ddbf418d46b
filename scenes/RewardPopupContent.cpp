/*
 * Sets up the reward pop-ups: a canvas, a holder on it, the list component on the holder, and one
 * hidden, self-contained template that the list is given along with its sprites.
 */
#include "scenes/RewardPopupContent.h"

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "progression/NewAddNanGuaReward.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"
#include "ui/HideOnAnimationEnd.h"

namespace {
// Length of the whole clip; the curves below end at fractions of it, so changing it keeps their
// proportions.
constexpr float kSeconds = 0.9f;

// The pop-up: the reward's icon, which rises 200 units and swells, then hides itself. The icon is
// the pop-up's own image: the list sets its override sprite, and a child would draw over it.
GameObject* PopupTemplate(Transform* parent) {
  Image* icon = BoxKit::Icon("RewardPopup", parent, {0.5f, 0.5f}, {0, 0}, 120, "pumpkin");
  auto* rt = icon->rectTransform();
  auto clip = std::make_shared<AnimationClip>("pop", kSeconds);
  // The rise ends at 0.63 s and the swelling at 0.27 s, so the icon is at full size well before it
  // stops and then rests until 0.9 s.
  clip->SetCurve("", "localPosition.y", AnimationCurve::EaseInOut(0, 0, kSeconds * 0.7f, 200));
  clip->SetCurve("", "localScale.x", AnimationCurve::EaseInOut(0, 0.6f, kSeconds * 0.3f, 1.2f));
  clip->SetCurve("", "localScale.y", AnimationCurve::EaseInOut(0, 0.6f, kSeconds * 0.3f, 1.2f));
  auto* anim = rt->gameObject()->AddComponent<Animation>();
  anim->AddClip(clip, "pop");
  anim->SetClip(clip);
  auto* hide = rt->gameObject()->AddComponent<HideOnAnimationEnd>();
  hide->anim = anim;
  hide->strName = "pop";
  // Switched off last, once the clip and the hiding component are in place.
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}
}  // namespace

void RewardPopupContent::Build() {
  CanvasScaler* scaler = UiKit::ScreenCanvas("RewardPopupCanvas", kSortingOrder);
  RectTransform* holder =
      UiKit::Place(kObjectName, scaler->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {150, 150});
  auto* list = holder->gameObject()->AddComponent<NewAddNanGuaReward>();
  list->popupTemplate = PopupTemplate(holder);
  // The sprites go in by position, boost at 0 up to vampire at 6.
  for (const char* icon : {"boost", "flash", "spirit", "revive", "frank", "firework", "vampire"})
    list->m_SpriteList.push_back(SpriteAtlas::Find(icon));
}

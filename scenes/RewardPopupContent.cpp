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
constexpr float kSeconds = 0.9f;

// The pop-up: an icon on a soft gold glow that rises 160 units and swells, then hides itself.
GameObject* PopupTemplate(Transform* parent) {
  RectTransform* rt = UiKit::Place("RewardPopup", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150});
  BoxKit::Icon("Glow", rt, {0.5f, 0.5f}, {0, 0}, 170, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0xb0));
  BoxKit::Icon("Icon", rt, {0.5f, 0.5f}, {0, 0}, 110, "pumpkin");
  auto clip = std::make_shared<AnimationClip>("pop", kSeconds);
  clip->SetCurve("", "localPosition.y", AnimationCurve::EaseInOut(0, 0, kSeconds, 160));
  clip->SetCurve("", "localScale.x", AnimationCurve::EaseInOut(0, 0.6f, kSeconds * 0.3f, 1.2f));
  clip->SetCurve("", "localScale.y", AnimationCurve::EaseInOut(0, 0.6f, kSeconds * 0.3f, 1.2f));
  auto* anim = rt->gameObject()->AddComponent<Animation>();
  anim->AddClip(clip, "pop");
  anim->SetClip(clip);
  auto* hide = rt->gameObject()->AddComponent<HideOnAnimationEnd>();
  hide->anim = anim;
  hide->strName = "pop";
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
  for (const char* icon : {"boost", "flash", "spirit", "revive", "frank", "firework", "vampire"})
    list->m_SpriteList.push_back(SpriteAtlas::Find(icon));
}

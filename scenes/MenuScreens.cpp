/*
 * Builds the title, the click's audio source, a loading overlay and a two-button switch, each
 * under the transform the caller passes. Nothing is remembered here: the scene tree holds the
 * objects, and the returned pointers are the caller's handles. The overlay comes back hidden, but
 * neither switch button is hidden, so choosing the visible one is left to the code that receives
 * them.
 */
#include "scenes/MenuScreens.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AdBoxSpinner.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "services/Debug.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;
}  // namespace

void MenuScreens::Logo(Transform* canvas, float y) {
  RectTransform* rt = W::At("Logo", canvas, {0.5f, 1}, {0, y}, {640, 170});
  Text* title = UiKit::Label(rt, 136, true, B::kGold);
  title->SetText("TORVEL");
  title->SetShadow(Colors::FromBytes(0x5a, 0x1e, 0x00, 0xc0), {0, -8});
}

AudioSource* MenuScreens::ClickSound(Transform* parent) {
  auto* source = GameObject::Create("click", parent)->AddComponent<AudioSource>();
  auto clip = AudioClip::Load("sounds/click");
  // A missing or empty clip only logs a warning; the source is still returned, so the scene
  // carries on without the sound.
  if (!clip || clip->samples() == 0) Debug::LogWarning("MenuScreens: sound sounds/click is missing");
  source->SetClip(std::move(clip));
  return source;
}

GameObject* MenuScreens::LoadingOverlay(Transform* canvas, const char* name) {
  GameObject* panel = nullptr;
  RectTransform* card = B::Screen(name, canvas, {420, 330}, 0, panel);
  RectTransform* ring = UiKit::Place("Ring", card, {0.5f, 1}, {0.5f, 1}, {0, -120}, {128, 128});
  auto* arc = ring->gameObject()->AddComponent<Image>();
  arc->SetSprite("circle");
  arc->SetColor(B::kGold);
  arc->SetType(Image::Type::Filled);
  arc->SetFillMethod(Image::FillMethod::Radial360);
  arc->SetFillOrigin(2);
  // Filled to 0.72 of a turn, about 259 degrees, the arc keeps a gap that makes the spinning
  // visible; the 92 hole in the 128 disc leaves a band 18 wide.
  arc->SetFillAmount(0.72f);
  arc->SetRaycastTarget(false);
  ring->gameObject()->AddComponent<AdBoxSpinner>();
  // Not a child of the turning ring: the hole that makes the disc a ring stays put.
  UiKit::Fill(UiKit::Place("Hole", card, {0.5f, 1}, {0.5f, 1}, {0, -120}, {92, 92}), B::kCard, 46)
      ->SetRaycastTarget(false);
  W::Localized(UiKit::Place("Caption", card, {0, 0}, {1, 0}, {0, 70}, {-40, 70}), "LOADING", 42, 22, Colors::white);
  panel->SetActive(false);
  return panel;
}

MenuScreens::Switch MenuScreens::SwitchPair(Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size,
                                            const char* onIcon, const char* offIcon, Component* target,
                                            const char* onOperation, const char* offOperation) {
  Button* on = W::RoundButton("On", parent, anchor, pos, size, B::kBlue, onIcon, target, onOperation);
  Button* off = W::RoundButton("Off", parent, anchor, pos, size, B::kInset, offIcon, target, offOperation);
  // The path relies on the names RoundButton gives its children, and Icon exists only when offIcon
  // is not null, so that argument is required.
  off->transform()
      ->Find("Face/Icon")
      ->gameObject()
      ->GetComponent<Image>()
      ->SetColor(Colors::FromBytes(0xff, 0xff, 0xff, 0x9c));
  return {on->gameObject(), off->gameObject()};
}

/*
 * Assembles the guide as a tree of UI objects under the fail screen and wires its two buttons. The
 * free-revive button calls guidRevive, and the decline button calls Close on the FirstReviveGuide
 * rule. That rule receives the guide object and the FirstReviveInit component, which in turn holds
 * the progress and price texts.
 */
#include "scenes/FirstReviveGuideContent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FirstReviveGuide.h"
#include "progression/FirstReviveInit.h"
#include "progression/guidRevive.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"
#include "services/Debug.h"
#include "ui/ButtonPulse.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;
// Default arguments do not apply through a function pointer, so calls here spell out every
// argument.
constexpr auto Place = &UiKit::Place;
constexpr auto Fill = &UiKit::Fill;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kCardSize{580, 580};
constexpr float kCardY = 40;

// The video button, a direct child of the guide so that pressing it puts the guide away.
Button* FreeRevive(Transform* guide, FirstReviveInit& labels) {
  constexpr glm::vec2 size{480, 112};
  // Measured from kCardY because the button is not the card's child: 40 - 130 gives y = -90, and
  // changing kCardY moves both together.
  RectTransform* rt = Place(FirstReviveGuideContent::kButton, guide, kCentre, kCentre, {0, kCardY - 130}, size);
  Fill(rt, K::kBlue, 36);
  K::Icon("Video", rt, {0, 0.5f}, {64, 0}, 80, "video");
  K::Localized(Place("Label", rt, {0, 0}, {1, 1}, {40, 0}, {-170, -36}), 40, 20, true, Colors::white,
               "FIRST_REVIVE_FREE");
  // What a revive would cost in tokens, struck through on a badge at the button's corner.
  RectTransform* badge = Place("Price", rt, {1, 1}, {1, 1}, {-36, 4}, {132, 54});
  // The badge overlaps the button, so it must not take the pointer from it.
  Fill(badge, K::kInset, 27)->SetRaycastTarget(false);
  K::Icon("Icon", badge, {0, 0.5f}, {26, 0}, 40, "revive");
  labels.m_pay =
      K::Localized(Place("m_pay", badge, {0, 0}, {1, 1}, {22, 0}, {-52, -8}), 30, 18, true, K::kGold, nullptr);
  labels.m_pay->SetText("(-2)");
  // Uses the same 22 offset as the price text to stay centred on the number beside the icon.
  Fill(Place("Strike", badge, kCentre, kCentre, {22, 0}, {70, 5}), K::kPink, 2)->SetRaycastTarget(false);
  rt->gameObject()->AddComponent<ButtonPulse>()->amount = 0.04f;
  auto* button = rt->gameObject()->AddComponent<Button>();
  // The handler is bound by its name as a string, so renaming the method means changing it here
  // too.
  button->onClick().AddOperation(rt->gameObject()->AddComponent<guidRevive>(), "OnClick");
  return button;
}
}  // namespace

void FirstReviveGuideContent::Build(UI& ui) {
  GameObject* fail = ui.restartMenu2.get();
  if (!fail) {
    Debug::LogWarning("FirstReviveGuideContent: the scene has no fail screen to put the guide on");
    return;
  }
  GameObject* guide = nullptr;
  // Screen returns the card and sets guide to the layer around it, so this has to come before any
  // use of guide.
  RectTransform* card = K::Screen(kPanel, fail->transform(), kCardSize, kCardY, guide);
  K::Icon("Trophy", card, kTop, {0, 10}, 130, "star");
  K::Band("Title", card, 110, 70, 50, true, K::kGold, "FIRST_REVIVE_TITLE");

  auto* labels = guide->AddComponent<FirstReviveInit>();
  RectTransform* share = Place("m_per", card, kTop, kTop, {0, -214}, {380, 150});
  labels->m_per = K::Localized(share, 100, 60, true, Colors::white, nullptr);
  labels->m_per->SetShadow(Colors::FromBytes(0x1e, 0x0c, 0x3c, 0xa0), {0, -6});
  labels->m_per->SetText("80%");
  K::Band("Done", card, 300, 48, 32, false, K::kMuted, "FIRST_REVIVE_DONE");
  FreeRevive(guide->transform(), *labels);

  // Sits on the fail screen, not on the guide, which is switched off at the end and could not
  // bring itself back.
  auto* rule = fail->AddComponent<FirstReviveGuide>();
  rule->guide = guide;
  rule->init = labels;
  RectTransform* decline = Place(kDecline, card, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 64});
  // Fully transparent: the fill shows nothing but gives the button a 300 by 64 area around its
  // label.
  Fill(decline, Colors::FromBytes(0xff, 0xff, 0xff, 0x00), 20);
  K::Localized(Place("Label", decline, {0, 0}, {1, 1}, {0, 0}, {0, -14}), 32, 18, true, K::kMuted, "NO_THANKS");
  decline->gameObject()->AddComponent<Button>()->onClick().AddOperation(rule, "Close");
  guide->SetActive(false);
}

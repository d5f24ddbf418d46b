#include "scenes/MenuOffers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Activity7dayConfig.h"
#include "progression/Activity7dayPanel.h"
#include "progression/M_7dayShowCheck.h"
#include "progression/M_ChanceToGetReviveShowCheck.h"
#include "progression/seeAdGetRevive.h"
#include "scenes/BoxKit.h"
#include "scenes/LoginCalendarContent.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "services/Debug.h"
#include "ui/ButtonPulse.h"

namespace {
using K = BoxKit;
using W = MenuWidgets;
// Both sit under the currency chips, at the screen's two edges, clear of the tower's middle.
constexpr float kY = -210;

// The offer: a tile with the revive token, a video badge on its corner and "Free" at its foot.
void BuildOffer(Transform* holder) {
  constexpr glm::vec2 kSize{132, 150};
  RectTransform* tile = W::At(M_ChanceToGetReviveShowCheck::kOffer, holder, {1, 1}, {-94, kY - 8}, kSize);
  // The shadow goes under the face: a sibling drawn first, as the round buttons have it.
  W::Shadow(tile, {0.5f, 0.5f}, {0, 0}, kSize, 30);
  RectTransform* face = W::At("Face", tile, {0.5f, 0.5f}, {0, 0}, kSize);
  UiKit::Fill(face, Colors::FromBytes(0x8a, 0x4c, 0xe6), 30);
  K::Icon("Icon", face, {0.5f, 1}, {0, -58}, 92, "revive");
  RectTransform* badge = W::At("Video", face, {1, 1}, {-12, -8}, {62, 62});
  UiKit::Fill(badge, Colors::white, 31)->SetRaycastTarget(false);
  K::Icon("Icon", badge, {0.5f, 0.5f}, {0, 0}, 50, "video");
  RectTransform* foot = W::At("Foot", face, {0.5f, 0}, {0, 24}, {120, 40});
  UiKit::Fill(foot, K::kGold, 18)->SetRaycastTarget(false);
  W::Localized(UiKit::Place("Label", foot, {0, 0}, {1, 1}, {0, 0}, {-12, -4}), "FORFREE", 28, 16, K::kCard)
      ->SetShadow(Colors::FromBytes(0, 0, 0, 0), {0, 0});
  tile->gameObject()->AddComponent<ButtonPulse>();
  auto* button = tile->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face->gameObject()->GetComponent<Image>());
  button->onClick().AddOperation(tile->gameObject()->AddComponent<seeAdGetRevive>(), "onClick");
  tile->gameObject()->SetActive(false);
}
}  // namespace

void MenuOffers::Build(Transform* layer) {
  RectTransform* holder = UiKit::Place(kHolder, layer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The rules wake together once everything they look at is in place.
  holder->gameObject()->SetActive(false);
  BuildOffer(holder);
  Button* open = W::RoundButton(kCalendarButton, holder, {0, 1}, {86, kY}, 112, K::kBlue, "calendar", nullptr, nullptr);
  // Built after the buttons, so the open calendar covers them.
  Activity7dayPanel* calendar = LoginCalendarContent::Build(holder);
  open->onClick().AddOperation(calendar, "Open");

  auto* table = holder->gameObject()->AddComponent<Activity7dayConfig>();
  if (auto text = Resources::LoadText("login_rewards.csv"))
    table->text = *text;
  else
    Debug::LogWarning("MenuOffers: no login_rewards.csv among the packaged tables; the calendar is left out");
  holder->gameObject()->AddComponent<M_7dayShowCheck>()->calendar = calendar;
  holder->gameObject()->AddComponent<M_ChanceToGetReviveShowCheck>();
  holder->gameObject()->SetActive(true);
}

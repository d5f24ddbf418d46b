#include "scenes/ResourcePanel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "progression/BuyConfig.h"
#include "progression/TiliAddChild.h"
#include "progression/initBuyCellItem.h"
#include "scenes/BoxKit.h"
#include "scenes/CellStack.h"
#include "scenes/InfoBoxes.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "services/LanguageLocalizationManager.h"

namespace {
using K = BoxKit;
using W = MenuWidgets;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kCentre{0.5f, 0.5f};

// The card: 640×980, 20 below the screen's middle; its header band 70 below
// the card's top, the list (as tall as the panel's smallest list) under it.
constexpr glm::vec2 kCardSize{640, 980};
constexpr float kCardY = -20;
constexpr float kCardTop = kCardY + kCardSize.y / 2;
constexpr float kHeaderY = kCardTop - 70;
constexpr glm::vec2 kListSize{580, 800};
constexpr float kListY = kCardTop - 140 - kListSize.y / 2;
constexpr float kCellHeight = 240;

// One offer: the type's picture in a halo, "X" and the amount, and the button that takes it.
void BuildCell(GameObject& root) {
  auto* rt = root.GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-20, kCellHeight});
  UiKit::Fill(rt, K::kInset, 30)->SetRaycastTarget(false);
  K::Icon("Halo", rt, {0, 0.5f}, {120, 0}, 210, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0x50));
  K::Icon("icon", rt, {0, 0.5f}, {120, 0}, 150, "spirit");
  Text* count = W::Fitted(W::At("count", rt, {0, 0.5f}, {300, 0}, {190, 110}), 64, 30, K::kGold);
  count->SetText("X1");
  // The cell binds the button when it is filled.
  W::Pill("text", rt, {1, 0.5f}, {-105, 0}, {170, 96}, K::kGreen, nullptr, nullptr, nullptr, nullptr);
  root.AddComponent<initBuyCellItem>();
}

void RegisterCell() {
  if (Resources::HasTemplate(ResourcePanel::kCellTemplate)) return;
  Resources::RegisterTemplate(ResourcePanel::kCellTemplate, BuildCell,
                              [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
}

// What the three cells offer for each type, and the labels of their buttons: nothing is charged.
void Configure(BuyConfig& config) {
  config.TCounts_0 = {1, 2, 5};
  config.TCounts_1 = {100, 500, 1000};
  config.TCounts_2 = {1, 3, 5};
  const std::string get = LanguageLocalizationManager::TextOr("GET", "Get");
  config.TTexts = {get, get, get};
  config.TSprites = {SpriteAtlas::Find("spirit"), SpriteAtlas::Find("coin"), SpriteAtlas::Find("revive")};
}
}  // namespace

// The panel's own children are what TiliAddChild reads: the card first, the
// list second (its container the list's first child), and "title".
void ResourcePanel::Build(Transform* container) {
  RectTransform* shade = Place(InfoBoxes::kResourceBox, container, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  UiKit::Fill(shade, K::kShade, 0);

  RectTransform* frame = Place("Frame", shade, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* glow = Place("Glow", frame, kCentre, kCentre, {0, kCardY}, kCardSize + glm::vec2(36, 36));
  Image* glowImage = UiKit::Fill(glow, K::kGlow, 56);
  glowImage->SetSoftness(18);
  glowImage->SetRaycastTarget(false);
  RectTransform* card = Place("Card", frame, kCentre, kCentre, {0, kCardY}, kCardSize);
  UiKit::Fill(card, K::kCard, 38);
  RectTransform* header = Place("Header", card, {0.5f, 1}, {0.5f, 1}, {0, -70}, {580, 100});
  UiKit::Fill(header, K::kInset, 30)->SetRaycastTarget(false);

  RectTransform* list = Place("List", shade, kCentre, kCentre, {0, kListY}, kListSize);
  list->gameObject()->AddComponent<RectMask2D>();
  RectTransform* cells = Place("Content", list, {0, 1}, {1, 1}, {0, -800}, {0, 800});
  cells->SetPivot({0.5f, 0});
  auto* stack = cells->gameObject()->AddComponent<CellStack>();
  stack->padding = 10;
  stack->spacing = 20;

  Text* title =
      K::Localized(Place("title", shade, kCentre, kCentre, {0, kHeaderY}, {340, 100}), 46, 26, true, K::kGold, nullptr);
  title->SetText(LanguageLocalizationManager::TextOr(TiliAddChild::Titiles[0], TiliAddChild::Titiles[0]));

  auto* panel = shade->gameObject()->AddComponent<TiliAddChild>();
  Configure(*shade->gameObject()->AddComponent<BuyConfig>());
  RegisterCell();
  panel->ItemCell = Resources::LoadTemplate(kCellTemplate);
  K::CloseButton(card)->onClick().AddOperation(panel, "Close");
  shade->gameObject()->SetActive(false);
}

/*
 * Builds the hell-mode box in code and leaves it hidden, with its panel and ticket label stored in
 * the UI. The card is filled from the top down: title, ticket strip, info line, then a masked view
 * that scrolls. The stage rows are not placed here: a cell template is registered once and handed
 * to the list component, together with the content object that stacks the rows. Presses are bound
 * by operation name, the box's own to the UI and a row's to the check component on that same row.
 */
#include "scenes/HellModeBox.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/HellStage.h"
#include "progression/SkinStageCheck.h"
#include "progression/StageCell.h"
#include "scenes/BoxKit.h"
#include "scenes/CellStack.h"
#include "scenes/UiKit.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;
// Calls through these pointers cannot use default arguments, so they pass the full list, and an
// overload of either UiKit function would leave auto unable to resolve.
constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kTop{0.5f, 1};
const Color kDeep = Colors::FromBytes(0x2e, 0x12, 0x3e);
const Color kRow = Colors::FromBytes(0x5e, 0x2a, 0x74);
const Color kEmber = Colors::FromBytes(0xff, 0x8a, 0x3d);

constexpr glm::vec2 kCardSize{640, 1100};
constexpr float kCellHeight = 150;

// A left-aligned label of a cell, in the band between the flame badge and the best-progress box.
Text* Line(const char* name, Transform* cell, float y, float height, int fontSize, int minSize, bool bold,
           const Color& color) {
  // With centred pivots a 580-wide row gives a 321-wide label from x 124 to 445, between the badge
  // ending at 108 and the best box starting at 455. Resizing either neighbour means changing -5.5
  // and -259 too.
  Text* label = K::Localized(Place(name, cell, {0, 1}, {1, 1}, {-5.5f, y}, {-259, height}), fontSize, minSize, bold,
                             color, nullptr);
  label->SetAlignment(TextAnchor::MiddleLeft);
  return label;
}

// One stage: a flame badge, the name over its description, and the best progress on the right.
// The whole row is the button.
void BuildCell(GameObject& root) {
  // Used without a null check because the template's factory creates the root with a
  // RectTransform.
  auto* rt = root.GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-20, kCellHeight});
  Fill(rt, kRow, 26);
  RectTransform* badge = Place("Badge", rt, {0, 0.5f}, {0, 0.5f}, {62, 0}, {92, 92});
  Fill(badge, kDeep, 46)->SetRaycastTarget(false);
  K::Icon("Flame", badge, {0.5f, 0.5f}, {0, 2}, 64, "flame");

  auto* cell = root.AddComponent<StageCell>();
  cell->name = Line("name", rt, -37, 46, 34, 20, true, K::kGold);
  cell->desc = Line("desc", rt, -100, 76, 24, 14, false, K::kMuted);

  RectTransform* best = Place("Best", rt, {1, 0.5f}, {1, 0.5f}, {-70, 0}, {110, 112});
  Fill(best, kDeep, 22)->SetRaycastTarget(false);
  K::Localized(Place("Caption", best, {0, 1}, {1, 1}, {0, -22}, {-12, 34}), 22, 14, true, K::kMuted, "BEST");
  cell->rate = K::Localized(Place("rate", best, {0, 0}, {1, 0}, {0, 38}, {-12, 60}), 40, 22, true, kEmber, nullptr);
  cell->rate->SetText("0%");

  auto* press = root.AddComponent<SkinStageCheck>();
  root.AddComponent<Button>()->onClick().AddOperation(press, "onClickStageCess");
}

void RegisterCell() {
  // A later Build finds the name taken and reuses the template instead of registering it again.
  if (Resources::HasTemplate(HellModeBox::kCellTemplate)) return;
  Resources::RegisterTemplate(HellModeBox::kCellTemplate, BuildCell,
                              [](std::string name) { return GameObject::CreateWith<RectTransform>(std::move(name)); });
}

// The ticket count with the ticket video beside it.
void BuildTickets(UI& ui, Transform* card) {
  RectTransform* tickets = Place("Tickets", card, kTop, kTop, {0, -196}, {580, 132});
  Fill(tickets, kDeep, 30)->SetRaycastTarget(false);
  // Tickets won by video fly their icon to this one.
  K::Icon("Icon", tickets, {0, 0.5f}, {84, 0}, 116, "ticket")->gameObject()->SetTag(mc::kTicketTargetTag);
  Text* label = K::Localized(Place("hellTickets", tickets, {0, 0}, {0, 1}, {210, 0}, {110, -20}), 60, 32, true,
                             K::kGold, nullptr);
  label->SetText("x3");
  ui.hellTickets = label;
  Button* get = K::Pill("GetTickets", tickets, {1, 0.5f}, {-166, 0}, {300, 96}, K::kBlue, "TICKETS_GET", 32);
  // Relies on Pill making the caption its first child. The caption is narrowed and moved right to
  // clear the video icon, which covers 20 to 80 from the left edge.
  auto* caption = static_cast<RectTransform*>(get->transform()->GetChild(0));
  caption->SetSizeDelta({-104, caption->sizeDelta().y});
  caption->SetAnchoredPosition({34, 0});
  K::Icon("Video", get->transform(), {0, 0.5f}, {50, 0}, 60, "video");
  get->onClick().AddOperation(&ui, "seeADGetTickets");
}

// The stages in a list that scrolls: nineteen rows are taller than the card.
void BuildStageList(Transform* card) {
  // On the 1100-high card this view is 738 high, while nineteen rows of 150 with gaps of 10 need
  // 3030 even before padding.
  RectTransform* view = Place(HellStage::kObjectName, card, {0, 0}, {1, 1}, {0, -151}, {-40, -362});
  // Nearly square corners: the list is cut straight where it scrolls out of view.
  Fill(view, kDeep, 12)->SetRaycastTarget(true);
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Place("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  // The pivot sits on the top edge so that the content, which starts with no height, grows
  // downwards from the top of the view.
  content->SetPivot({0.5f, 1});
  auto* stack = content->gameObject()->AddComponent<CellStack>();
  stack->padding = 10;
  stack->spacing = 10;
  stack->fitHeight = true;
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  auto* list = view->gameObject()->AddComponent<HellStage>();
  list->itemList = content->gameObject();
  // Must come before the next line, which loads the template by the name registered here.
  RegisterCell();
  list->itemCell = Resources::LoadTemplate(HellModeBox::kCellTemplate);
}
}  // namespace

void HellModeBox::Build(UI& ui, Transform* canvas) {
  // Screen returns the card to fill and sets panel, the object that is hidden and handed to the
  // UI.
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen("HellModeBox", canvas, kCardSize, 0, panel);
  card->gameObject()->GetComponent<Image>()->SetColor(Colors::FromBytes(0x4a, 0x1f, 0x5e));
  K::Band("Title", card, 70, 80, 50, true, K::kGold, "HELL_STAGES");
  BuildTickets(ui, card);
  K::Band("Info", card, 300, 56, 28, false, K::kMuted, "TICKETS_INFO");
  BuildStageList(card);
  K::CloseButton(card)->onClick().AddOperation(&ui, "closeHellModeBox");
  panel->SetActive(false);
  ui.hellModeBox = panel;
}

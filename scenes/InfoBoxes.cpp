/*
 * Builds the UI's popups on a canvas of their own: the second boxes, the skin progress popup, the
 * hell ticket box, the power-up help and two notice cards. Shared helpers make the frame, title
 * and buttons; each builder then fills its card, hides the panel and stores in the UI the objects
 * that change at run time. Buttons hold only the name of a UI operation, so renaming a UI method
 * means changing the strings here. The second boxes are built first, which puts the popups above
 * them in drawing order.
 */
#include "scenes/InfoBoxes.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "scenes/BoxKit.h"
#include "scenes/GiftShopContent.h"
#include "scenes/SkinBoxIcons.h"
#include "scenes/UiKit.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;
constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTop{0.5f, 1};
const glm::vec2 kBottom{0.5f, 0};

// A box with its title and a close button bound to the UI's `closeOperation`; returns the card.
RectTransform* Box(const char* name, Transform* parent, glm::vec2 size, const char* titleKey, UI& ui,
                   const char* closeOperation, GameObject*& panel) {
  // Screen sets the caller's panel pointer; callers fill the returned card but hide and store the
  // panel.
  RectTransform* card = K::Screen(name, parent, size, 30, panel);
  K::Band("Title", card, 70, 80, 50, true, K::kGold, titleKey);
  K::CloseButton(card)->onClick().AddOperation(&ui, closeOperation);
  return card;
}

// Wrapped body text in a band of the card.
Text* Body(const char* name, Transform* card, float y, float height, const char* key) {
  // Callers give y as a distance down from the card's top, hence the minus sign. The width of 520
  // leaves 30 on each side of the narrowest card here, 580. A null key leaves the text for the
  // caller or the UI to set.
  RectTransform* rt = Place(name, card, kTop, kTop, {0, -y}, {520, height});
  return K::Localized(rt, 34, 22, false, K::kMuted, key);
}

// A preview of the skin with its name: its picture in a halo of its own colour.
GameObject* SkinPreview(int skin, Transform* stage) {
  // Each preview fills the whole stage, so they all lie on the same spot and start inactive;
  // showing two at once would overlap them.
  RectTransform* root = Place(("Skin" + std::to_string(skin)).c_str(), stage, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Colours fills in both values, but only the body colour is used, made translucent below to tint
  // the halo.
  Color body, detail;
  SkinBoxIcons::Colours(skin, body, detail);
  body.a = 0.55f;
  K::Icon("Halo", root, kCentre, {0, 18}, 250, "glow")->SetColor(body);
  Image* picture = K::Icon("Body", root, kCentre, {0, 18}, 160, "circle");
  // The circle only creates the image; its sprite is replaced by the skin's own icon.
  picture->SetSprite(SkinBoxIcons::Icon(skin));
  K::Localized(Place("Name", root, {0, 0}, {1, 0}, {0, 26}, {-20, 44}), 30, 18, true, Colors::white,
               ("SKINNAME" + std::to_string(skin)).c_str());
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

// Makes one preview for every skin, then the lock badge, the condition text and the progress bar.
// It leaves all previews inactive and the bar at zero, so the UI has to pick a skin and fill these
// in when it opens the popup.
void BuildSkinShow(UI& ui, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Box("SkinShow", canvas, {600, 800}, "SKIN_PROGRESS", ui, "closeSkinShow", panel);
  RectTransform* stage = Place("Stage", card, kTop, kTop, {0, -280}, {300, 300});
  Fill(stage, K::kInset, 150)->SetRaycastTarget(false);
  // Cleared first so that a rebuild does not append to old entries: the position in the list is
  // the skin number.
  ui.SKINSLIST.clear();
  for (int skin = 0; skin < SkinBoxIcons::kSkins; ++skin) ui.SKINSLIST.emplace_back(SkinPreview(skin, stage));
  // Created after the previews so that it is drawn on top of whichever one is showing.
  RectTransform* lockBadge = Place("Lock", stage, {1, 0}, {1, 0}, {-30, 40}, {76, 76});
  Fill(lockBadge, K::kCard, 38)->SetRaycastTarget(false);
  K::Icon("Icon", lockBadge, kCentre, {0, 2}, 54, "lock");

  Text* condition = Body("SKINSSHOWTEXT", card, 500, 96, nullptr);
  condition->SetColor(Colors::white);
  ui.SKINSSHOWTEXT = condition;

  RectTransform* bar = Place("SKINSSHOWTBAR", card, kTop, kTop, {0, -600}, {460, 52});
  Fill(bar, K::kInset, 26)->SetRaycastTarget(false);
  // The fill is inset by 5 on every side, 450 wide in the 460 bar. Its rect never changes: the
  // fill amount decides how much is drawn, so 0.5 shows 225.
  RectTransform* fillRect = Place("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  Image* fill = Fill(fillRect, K::kGold, 21);
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  ui.SKINSSHOWTBARIMG = fill;
  // Added after the fill so that the figures stay readable over it.
  ui.SKINSSHOWTRATEEXT = K::Localized(Place("SKINSSHOWTRATEEXT", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0}), 30, 18, true,
                                      Colors::white, nullptr);
  // The UI gets the bar's object as well as its fill, and switching that object off hides the rate
  // text too, as its child.
  ui.SKINSSHOWTBAR = bar->gameObject();

  K::Pill("OK", card, kBottom, {0, 86}, {300, 96}, K::kGreen, "OK", 40)->onClick().AddOperation(&ui, "closeSkinShow");
  panel->SetActive(false);
  // Assigning a new one-entry list drops panels left from an earlier build.
  ui.SKINSHOWLIST = {Ref<GameObject>(panel)};
  // Nothing of the game scene sits under the popup that must leave while it is open.
  ui.SKINHIDELIST.clear();
}

// Stores into the same hellTickets and hellModeBox fields as HellModeBox::Build, so the UI keeps
// whichever was built last.
void BuildHellBox(UI& ui, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Box("HellModeBox", canvas, {600, 660}, "HELL_STAGES", ui, "closeHellModeBox", panel);
  card->gameObject()->GetComponent<Image>()->SetColor(Colors::FromBytes(0x4a, 0x1f, 0x5e));
  RectTransform* tickets = Place("Tickets", card, kTop, kTop, {0, -220}, {420, 170});
  Fill(tickets, Colors::FromBytes(0x2e, 0x12, 0x3e), 30)->SetRaycastTarget(false);
  // Tickets won by video fly their icon to this one.
  K::Icon("Icon", tickets, {0, 0.5f}, {110, 0}, 150, "ticket")->gameObject()->SetTag(mc::kTicketTargetTag);
  // Stretches over the right half of the strip: 170 wide from x 220 to 390, clear of the ticket
  // icon, which ends at 185.
  RectTransform* count = Place("hellTickets", tickets, {0.5f, 0}, {1, 1}, {-10, 0}, {-40, 0});
  Text* label = K::Localized(count, 72, 40, true, K::kGold, nullptr);
  label->SetText("x3");
  ui.hellTickets = label;
  Body("Info", card, 392, 100, "TICKETS_INFO");
  Button* get = K::Pill("GetTickets", card, kBottom, {0, 100}, {440, 104}, K::kBlue, "TICKETS_GET", 40);
  // Child 0 is the pill's caption. If it stretches across the 440-wide pill, these two lines leave
  // it from 101 to 411, just right of the video icon, which ends at 96.
  static_cast<RectTransform*>(get->transform()->GetChild(0))->SetSizeDelta({-130, 0});
  static_cast<RectTransform*>(get->transform()->GetChild(0))->SetAnchoredPosition({36, 0});
  K::Icon("Video", get->transform(), {0, 0.5f}, {60, 0}, 72, "video");
  get->onClick().AddOperation(&ui, "seeADGetTickets");
  panel->SetActive(false);
  ui.hellModeBox = panel;
}

// One power-up: its icon on the left, what it does beside it.
void SkillRow(Transform* card, float y, const char* icon, const char* key) {
  // The icon name doubles as the row's object name, so two rows with the same icon on a card would
  // share a name. As in Body, y counts down from the top.
  RectTransform* row = Place(icon, card, kTop, kTop, {0, -y}, {560, 140});
  Fill(row, K::kInset, 26)->SetRaycastTarget(false);
  K::Icon("Icon", row, {0, 0.5f}, {62, 0}, 92, icon);
  // Runs from 126 to 542 in the 560-wide row, 18 clear of the icon on the left and of the edge on
  // the right.
  RectTransform* text = Place("Text", row, {0, 0}, {1, 1}, {54, 0}, {-144, -20});
  Text* label = K::Localized(text, 28, 18, false, Colors::white, key);
  label->SetAlignment(TextAnchor::MiddleLeft);
}

void BuildSkillInfo(UI& ui, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Box("SkillInfoBox", canvas, {620, 620}, "SKILL_INFO", ui, "closeSkillInfoBox", panel);
  // Rows are 140 high, so offsets of 200 and 360 leave 20 between them; a third would go at 520
  // and need a taller card.
  SkillRow(card, 200, "boost", "SKILL_BOOST_INFO");
  SkillRow(card, 360, "flash", "SKILL_FLASH_INFO");
  K::Pill("OK", card, kBottom, {0, 80}, {300, 92}, K::kGreen, "OK", 40)
      ->onClick()
      .AddOperation(&ui, "closeSkillInfoBox");
  panel->SetActive(false);
  ui.skillInfoBox = panel;
}

// A small card: a picture, a line of text and OK, both closing it through `closeOperation`.
GameObject* NoticeCard(const char* name, Transform* canvas, UI& ui, const char* titleKey, const char* icon,
                       const char* textKey, const char* closeOperation) {
  GameObject* panel = nullptr;
  RectTransform* card = Box(name, canvas, {580, 560}, titleKey, ui, closeOperation, panel);
  // Made before the icon at the same centre so that it lies behind it.
  K::Icon("Glow", card, kTop, {0, -210}, 230, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0x70));
  K::Icon("Icon", card, kTop, {0, -210}, 130, icon);
  Body("Text", card, 350, 90, textKey);
  K::Pill("OK", card, kBottom, {0, 80}, {300, 92}, K::kGreen, "OK", 40)->onClick().AddOperation(&ui, closeOperation);
  panel->SetActive(false);
  return panel;
}

// A full-height second box: a header with its picture and title, an empty body the later lists fill.
Text* SecondBox(const char* name, Transform* container, UI& ui, const char* icon, const char* closeOperation) {
  // Only the title is returned. The hidden panel is not stored in the UI here and stays reachable
  // as a child of the container under the given name.
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen(name, container, {640, 1060}, -20, panel);
  RectTransform* header = Place("Header", card, kTop, kTop, {0, -70}, {580, 100});
  Fill(header, K::kInset, 30)->SetRaycastTarget(false);
  K::Icon("Icon", header, {0, 0.5f}, {60, 0}, 76, icon);
  // The null key means the caller must set the text. The cut of 240 keeps 120 free at each end,
  // enough to clear the icon, which ends at 98.
  Text* title =
      K::Localized(Place("Title", header, {0, 0}, {1, 1}, {0, 0}, {-240, 0}), 46, 26, true, K::kGold, nullptr);
  K::CloseButton(card)->onClick().AddOperation(&ui, closeOperation);
  RectTransform* body = Place("Body", card, {0, 0}, {1, 1}, {0, -70}, {-60, -240});
  Fill(body, Colors::FromBytes(0x33, 0x25, 0x6a), 26)->SetRaycastTarget(false);
  // Until the box has items to list, it says they are on their way rather than stand empty.
  RectTransform* empty = Place("Empty", body, kCentre, kCentre, {0, 40}, {480, 360});
  K::Icon("Icon", empty, kTop, {0, -90}, 150, icon)->SetColor(Colors::FromBytes(0xff, 0xff, 0xff, 0x90));
  K::Localized(Place("Text", empty, {0, 0}, {1, 0}, {0, 60}, {0, 90}), 44, 24, true, K::kMuted, "NOTOPEN");
  panel->SetActive(false);
  return title;
}

void BuildSecondBoxes(UI& ui, Transform* canvas) {
  // The container itself stays active; each resource or shop box is hidden on its own, so a box
  // can be opened without touching its parent.
  RectTransform* container = Place("secondFuncBox", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  LanguageLocalizationManager* texts = LanguageLocalizationManager::GetInstance();
  GiftShopContent::BuildShopBox(ui, container, InfoBoxes::kGiftBox);
  Text* resources = SecondBox(InfoBoxes::kResourceBox, container, ui, "spirit", "CloseRsourceBox");
  // Looked up once, in the language set at build time; with no localization manager the title is
  // left empty.
  resources->SetText(texts ? texts->GetString("RESOURCES") : "");
  ui.secondFuncBox = container->gameObject();
}
}  // namespace

void InfoBoxes::Build(UI& ui) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("InfoBoxCanvas", kSortingOrder);
  Transform* canvas = scaler->gameObject()->transform();
  // Runs before the popup builders because later children of the canvas are drawn over earlier
  // ones.
  BuildSecondBoxes(ui, canvas);
  BuildSkinShow(ui, canvas);
  BuildHellBox(ui, canvas);
  BuildSkillInfo(ui, canvas);
  ui.skinChanceBox =
      NoticeCard("SkinChanceBox", canvas, ui, "SKIN_CHANCE", "ball", "SKIN_CHANCE_INFO", "closeSkinChance");
  // Both the close button and OK of this card run UpdateSkinBox, so hiding the card is left to
  // that operation.
  ui.skinBox = NoticeCard("SkinBox", canvas, ui, "SKINS", "ball", "SKINBOX_INFO", "UpdateSkinBox");
}

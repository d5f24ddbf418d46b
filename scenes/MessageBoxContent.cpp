#include "scenes/MessageBoxContent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "scenes/AdBoxContent.h"
#include "scenes/BoxKit.h"
#include "scenes/InfoBoxes.h"
#include "scenes/SkinBoxIcons.h"
#include "scenes/UiKit.h"
#include "services/LocalizedText.h"
#include "ui/UI.h"

namespace {
// A lighter shade than the screens': the box often opens over one of them.
const Color kShade = Colors::FromBytes(0x0c, 0x06, 0x1e, 0xa6);
const Color& kCard = BoxKit::kCard;
const Color& kGreen = BoxKit::kGreen;
const Color& kPink = BoxKit::kPink;

constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;

Text* Label(const char* name, Transform* parent, int size, bool bold, glm::vec2 inset = {0, 0}) {
  return UiKit::Label(Place(name, parent, {0, 0}, {1, 1}, {0, 0}, inset), size, bold, Colors::white);
}

// One of the question's two pill buttons, whose first child is its label, as the controller expects. The pair
// is one size in every state: a press darkens the button but does not shrink it, or the held one would stand
// smaller than its partner for as long as the finger stays down.
Button* PillButton(const char* name, Transform* parent, float x, const Color& color) {
  RectTransform* rt = Place(name, parent, {0.5f, 0}, {0.5f, 0}, {x, 78}, {220, 84});
  Label("Label", rt, 34, true);
  Fill(rt, color, 26);
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->SetPressedScale(1);
  return button;
}

std::shared_ptr<Sprite> Icon(const char* name) { return SpriteAtlas::Find(name); }
}  // namespace

void MessageBoxContent::Build(UI& ui) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("MessageCanvas", kSortingOrder);
  GameObject* canvasObject = scaler->gameObject();

  // The shade covers the screen so nothing behind the box takes a press.
  RectTransform* box = Place("messagebox", canvasObject->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(box, kShade, 0);

  // The glow goes first so it draws behind the card.
  RectTransform* glow = Place("messageBG", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {636, 536});
  Fill(glow, BoxKit::kGlow, 54)->SetSoftness(18);
  glow->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  RectTransform* card = Place("Card", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 500});
  Fill(card, kCard, 36);

  RectTransform* titleArea = Place("Title", card, {0, 1}, {1, 1}, {0, -55}, {-40, 80});
  Text* title = Label("messageTitle", titleArea, 40, true);
  title->SetColor(BoxKit::kGold);
  title->gameObject()->SetActive(false);

  RectTransform* icon = Place("messageICON", card, {0.5f, 1}, {0.5f, 1}, {0, -150}, {96, 96});
  auto* iconImage = icon->gameObject()->AddComponent<Image>();
  iconImage->SetPreserveAspect(true);
  iconImage->SetRaycastTarget(false);
  icon->gameObject()->SetActive(false);

  RectTransform* bodyArea = Place("Body", card, {0, 0}, {1, 1}, {0, -15}, {-70, -250});
  Text* body = Label("messageText", bodyArea, 34, false);
  body->SetResizeTextForBestFit(true);
  body->SetBestFitRange(22, 34);

  RectTransform* close = Place("messageClose", card, {0.5f, 0}, {0.5f, 0}, {0, 78}, {260, 84});
  GameObject* caption = Label("Label", close, 34, true)->gameObject();
  caption->SetActive(false);
  caption->AddComponent<LocalizedText>()->textID = "OK";
  caption->SetActive(true);
  Fill(close, kGreen, 26);
  close->gameObject()->AddComponent<Button>()->onClick().AddOperation(&ui, "CloseMessageBox");

  Button* yes = PillButton("messageYes", card, -130, kGreen);
  Button* no = PillButton("messageNo", card, 130, kPink);
  yes->gameObject()->SetActive(false);
  no->gameObject()->SetActive(false);

  box->gameObject()->SetActive(false);
  ui.messagebox = box->gameObject();
  ui.messageText = body;
  ui.messageTitle = title;
  ui.messageBG = glow->gameObject();
  ui.messageClose = close->gameObject();
  ui.messageICON = iconImage;
  ui.messageYes = yes;
  ui.messageNo = no;
  // The question's icon id is a skin id plus one (the new-skin offer); 0, and any id beyond, is the star.
  ui.icons.clear();
  ui.icons.push_back(Icon("star"));
  for (int skin = 0; skin < SkinBoxIcons::kSkins; ++skin) ui.icons.push_back(SkinBoxIcons::Icon(skin));

  // The other boxes are built with the message box so the scene has one place that hands the UI its boxes.
  InfoBoxes::Build(ui);
  AdBoxContent::Build(ui);
}

#include "scenes/OutcomeScreens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "scenes/UiKit.h"
#include "services/LocalizedText.h"
#include "ui/UI.h"

namespace {
const Color kShade = Colors::FromBytes(0x0c, 0x06, 0x1e, 0xb8);
const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
const Color kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color kPink = Colors::FromBytes(0xff, 0x4f, 0x7b);
const Color kMuted = Colors::FromBytes(0xc9, 0xbf, 0xf0);

constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;

// A centred label in a box of its own, `y` below the top of `parent`.
Text* Label(const char* name, Transform* parent, float y, float height, int size, bool bold, const Color& color) {
  return UiKit::Label(Place(name, parent, {0, 1}, {1, 1}, {0, -y}, {-40, height}), size, bold, color);
}

// Localized labels take their text when they wake, so the key goes in while the object sleeps.
Text* Localized(const char* name, Transform* parent, float y, float height, int size, bool bold, const Color& color,
                const char* key) {
  Text* label = Label(name, parent, y, height, size, bold, color);
  GameObject* object = label->gameObject();
  object->SetActive(false);
  auto* localized = object->AddComponent<LocalizedText>();
  localized->textID = key;
  object->SetActive(true);
  return label;
}

// The shade that takes every press behind it, the glow and the card; returns the card.
RectTransform* Screen(const char* name, Transform* canvas, float cardHeight, GameObject*& panel) {
  RectTransform* shade = Place(name, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(shade, kShade, 0);
  RectTransform* glow = Place("Glow", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {656, cardHeight + 36});
  Image* glowImage = Fill(glow, Colors::FromBytes(0xff, 0xd5, 0x4a, 0x60), 56);
  glowImage->SetSoftness(18);
  glowImage->SetRaycastTarget(false);
  RectTransform* card = Place("Card", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {620, cardHeight});
  Fill(card, kCard, 38);
  panel = shade->gameObject();
  return card;
}

// A wide pill button `y` above the bottom of the card, calling the ball controller's `operation`.
GameObject* PillButton(const char* name, RectTransform* card, float y, const Color& color, const char* key, mc& ball,
                       const char* operation) {
  RectTransform* rt = Place(name, card, {0.5f, 0}, {0.5f, 0}, {0, y}, {420, 104});
  Fill(rt, color, 32);
  Localized("Label", rt, 52, 104, 44, true, Colors::white, key)->rectTransform()->SetSizeDelta({0, 104});
  rt->gameObject()->AddComponent<Button>()->onClick().AddOperation(&ball, operation);
  return rt->gameObject();
}

// A caption over a big number, in an inset box.
Text* Stat(const char* name, RectTransform* card, float x, const char* key) {
  RectTransform* box = Place(name, card, {0.5f, 1}, {0.5f, 1}, {x, -250}, {250, 170});
  Fill(box, kInset, 26);
  Localized("Caption", box, 40, 50, 30, false, kMuted, key);
  return Label("Value", box, 108, 80, 64, true, Colors::white);
}

void BuildFail(mc& ball, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Screen("RestartMenu", canvas, 640, panel);
  Localized("Title", card, 80, 80, 56, true, kPink, "GAME_OVER");
  ball.nowScore = Stat("NowScore", card, -140, "SCORE");
  ball.bestScore = Stat("BestScore", card, 140, "BEST");
  Text* record = Localized("NewRecord", card, 395, 60, 40, true, kGold, "NEW_RECORD");
  record->gameObject()->SetActive(false);
  ball.newRecord = record;
  PillButton(OutcomeScreens::kRetryButton, card, 110, kGreen, "RETRY", ball, "Restart");
  panel->SetActive(false);
  ball.restartMenu2 = panel;
}

void BuildFirstWin(mc& ball, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Screen("CompleteOne", canvas, 600, panel);
  Localized("Title", card, 80, 80, 54, true, kGold, "LEVEL_COMPLETE");
  RectTransform* coins = Place("Coins", card, {0.5f, 1}, {0.5f, 1}, {0, -225}, {520, 120});
  Fill(coins, kInset, 26);
  ball.coinsText = Label("coinsText", coins, 60, 100, 44, true, Colors::white);
  // No rewarded video is ever ready here, so the offer stays hidden; the ball controller hides it after a doubling.
  GameObject* doubleOffer = PillButton("coin2x", card, 240, kBlue, "DOUBLE_COINS", ball, "WatchVideoToDoubleReward");
  doubleOffer->SetActive(false);
  ball.coin2x = doubleOffer;
  PillButton(OutcomeScreens::kContinueButton, card, 110, kGreen, "CONTINUE", ball, "CollectStageCoins");
  panel->SetActive(false);
  ball.completeOne = panel;
}

void BuildSecondWin(mc& ball, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = Screen("FinishMenu", canvas, 520, panel);
  Localized("Title", card, 80, 80, 54, true, kGold, "CONGRATULATIONS");
  RectTransform* coins = Place("Coins", card, {0.5f, 1}, {0.5f, 1}, {0, -215}, {520, 110});
  Fill(coins, kInset, 26);
  ball.coinsText2 = Label("coinsText2", coins, 55, 90, 40, true, Colors::white);
  PillButton(OutcomeScreens::kNextButton, card, 110, kGreen, "NEXT_LEVEL", ball, "NextStage");
  panel->SetActive(false);
  ball.finishMenu = panel;
}
}  // namespace

void OutcomeScreens::Build(mc& ball) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("OutcomeCanvas", kSortingOrder);
  UI::FitScaler(*scaler);
  GameObject* canvasObject = scaler->gameObject();
  BuildFail(ball, canvasObject->transform());
  BuildFirstWin(ball, canvasObject->transform());
  BuildSecondWin(ball, canvasObject->transform());
}

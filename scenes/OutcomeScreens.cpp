#include "scenes/OutcomeScreens.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/OutcomeScreenNames.h"
#include "play/mc.h"
#include "scenes/BoxKit.h"
#include "scenes/UiKit.h"
#include "ui/UI.h"

namespace {
using K = BoxKit;
constexpr auto Fill = &UiKit::Fill;
constexpr auto Place = &UiKit::Place;
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTop{0.5f, 1};
const glm::vec2 kBottom{0.5f, 0};

// A caption over a big number, in an inset box.
Text* Stat(const char* name, RectTransform* card, float x, const char* key) {
  RectTransform* box = Place(name, card, kTop, kTop, {x, -215}, {250, 160});
  Fill(box, K::kInset, 26);
  K::Band("Caption", box, 36, 46, 30, false, K::kMuted, key);
  return K::Band("Value", box, 102, 78, 62, true, Colors::white);
}

// One revive offer: a tile with its picture, what it costs and "Revive".
Button* ReviveTile(const char* name, Transform* group, float x, const Color& color) {
  RectTransform* tile = Place(name, group, kCentre, kCentre, {x, 0}, {262, 226});
  Fill(tile, color, 30);
  RectTransform* foot = Place("Foot", tile, {0, 0}, {1, 0}, {0, 38}, {-20, 60});
  K::Localized(foot, 36, 20, true, Colors::white, "REVIVE");
  return tile->gameObject()->AddComponent<Button>();
}

// The revive offers side by side: by video, or for two revive tokens with the player's count on a badge.
GameObject* ReviveGroup(RectTransform* card, UI& ui) {
  // Under the offers, a word for hell stages, which cannot be revived: the
  // group's card-coloured backing covers it while the offers show, and a
  // hell-stage failure, which hides the group, uncovers it.
  RectTransform* note = Place("HellNote", card, kTop, kTop, {0, -485}, {560, 226});
  K::Icon("Icon", note, kTop, {0, -62}, 96, "flame");
  K::Localized(Place("Text", note, {0, 0}, {1, 0}, {0, 56}, {-20, 84}), 34, 20, true, K::kMuted, "HELL_NO_REVIVE");

  RectTransform* group = Place("restartADBTN", card, kTop, kTop, {0, -485}, {580, 236});
  Fill(group, K::kCard, 0)->SetRaycastTarget(false);

  Button* video = ReviveTile(OutcomeScreenNames::kReviveVideoButton, group, -145, K::kBlue);
  K::Icon("Icon", video->transform(), kTop, {0, -82}, 112, "video");
  video->onClick().AddOperation(&ui, "Revive");

  Button* tokens = ReviveTile(OutcomeScreenNames::kReviveTokensButton, group, 145, Colors::FromBytes(0x8a, 0x4c, 0xe6));
  K::Icon("Icon", tokens->transform(), kTop, {-38, -82}, 100, "revive");
  RectTransform* price = Place("Price", tokens->transform(), kTop, kTop, {58, -84}, {110, 70});
  UiKit::Label(price, 44, true, K::kGold)->SetText("×2");
  // The player's tokens hang on the tile's top edge, clear of the price.
  RectTransform* badge = Place("Owned", tokens->transform(), {1, 1}, {1, 1}, {-62, 0}, {96, 48});
  Fill(badge, K::kInset, 24);
  // A revive paid with tokens flies its icon to this one.
  K::Icon("Icon", badge, {0, 0.5f}, {24, 0}, 34, "revive")->gameObject()->SetTag(mc::kReviveTargetTag);
  RectTransform* count = Place("ReviveCount", badge, {0, 0}, {1, 1}, {18, 0}, {-40, 0});
  Text* owned = K::Localized(count, 28, 18, true, Colors::white, nullptr);
  owned->SetText("0");
  ui.ReviveCount = owned;
  tokens->onClick().AddOperation(&ui, "Revivemoney");
  return group->gameObject();
}

void BuildFail(mc& ball, UI& ui, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen("RestartMenu", canvas, {620, 800}, 20, panel);
  K::Band("Title", card, 72, 84, 58, true, K::kPink, "GAME_OVER");
  ball.nowScore = Stat("NowScore", card, -140, "SCORE");
  ball.bestScore = Stat("BestScore", card, 140, "BEST");
  Text* record = K::Band("NewRecord", card, 336, 56, 40, true, K::kGold, "NEW_RECORD");
  record->gameObject()->SetActive(false);
  ball.newRecord = record;
  ball.restartADBTN = ReviveGroup(card, ui);
  // Declining the revive offer is the way on: the interstitial is asked for first, then the level restarts.
  Button* retry = K::Pill(OutcomeScreenNames::kRetryButton, card, kBottom, {0, 92}, {420, 104}, K::kGreen, "RETRY", 44);
  retry->onClick().AddOperation(&ui, "ShowOnNoThanks");
  retry->onClick().AddOperation(&ball, "Restart");
  panel->SetActive(false);
  ball.restartMenu2 = panel;
  ball.restartMenu = panel;
  ui.restartMenu2 = panel;
}

// Where the nine coins lie before they fly: a pile in the middle and a loose wreath around it, varied in size.
struct CoinSpot {
  glm::vec2 at;
  float size;
};
constexpr glm::vec2 kPile{0, 212};
constexpr std::array<CoinSpot, mc::kFlyingCoins> kCoinSpots{{
    {{0, 0}, 96},
    {{-92, 22}, 58},
    {{90, 30}, 54},
    {{-62, -62}, 50},
    {{66, -58}, 56},
    {{-40, 78}, 46},
    {{44, 80}, 44},
    {{-148, -18}, 40},
    {{150, -10}, 42},
}};

// The coin counter over the top bar's own, at the same spot, so the coins fly to where the player keeps them.
constexpr glm::vec2 kCounterAt{-130, -70};
constexpr float kCounterWidth = 220;

// The first win screen. The coin flight finds it by name and moves children 1 to 9 onto child 16,
// so the order of its direct children is fixed: the card, the nine coins, the six other parts, the target.
void BuildFirstWin(mc& ball, Transform* canvas) {
  RectTransform* shade = Place(mc::kCoinPanel, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(shade, K::kShade, 0);

  // 0: the card, with its glow and a shine behind the coins.
  RectTransform* cardRoot = Place("Card", shade, kCentre, kCentre, {0, 0}, {620, 860});
  Image* glow = Fill(Place("Glow", cardRoot, {0, 0}, {1, 1}, {0, 0}, {36, 36}), K::kGlow, 56);
  glow->SetSoftness(18);
  glow->SetRaycastTarget(false);
  Fill(Place("Face", cardRoot, {0, 0}, {1, 1}, {0, 0}, {0, 0}), K::kCard, 38);
  K::Icon("Shine", cardRoot, kCentre, kPile, 330, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0xa0));

  // 1-9: the coins over the amount.
  for (int i = 0; i < mc::kFlyingCoins; ++i) {
    const CoinSpot& spot = kCoinSpots[static_cast<std::size_t>(i)];
    K::Icon(("Coin" + std::to_string(i + 1)).c_str(), shade, kCentre, kPile + spot.at, spot.size, "coin");
  }

  // 10-15: the title, the amount, the doubling offer, Continue, Replay and the counter's chip.
  Text* title = K::Band("Title", shade, 0, 84, 56, true, K::kGold, "LEVEL_COMPLETE");
  auto* titleRect = title->rectTransform();
  titleRect->SetAnchors(kCentre, kCentre);
  titleRect->SetSizeDelta({560, 84});
  titleRect->SetAnchoredPosition({0, 362});

  RectTransform* amount = Place("Coins", shade, kCentre, kCentre, {0, 40}, {520, 104});
  Fill(amount, K::kInset, 26);
  ball.coinsText = K::Localized(Place("coinsText", amount, {0, 0}, {1, 1}, {0, 0}, {-40, -36}), 44, 24, true,
                                Colors::white, nullptr);

  Button* doubleOffer = K::Pill("coin2x", shade, kCentre, {0, -90}, {480, 104}, K::kBlue, "DOUBLE_COINS", 40);
  auto* doubleLabel = static_cast<RectTransform*>(doubleOffer->transform()->GetChild(0));
  doubleLabel->SetSizeDelta({-224, doubleLabel->sizeDelta().y});
  doubleLabel->SetAnchoredPosition({-6, 0});
  K::Icon("Video", doubleOffer->transform(), {0, 0.5f}, {60, 0}, 76, "video");
  RectTransform* times = Place("Times", doubleOffer->transform(), {1, 0.5f}, {1, 0.5f}, {-58, 0}, {84, 64});
  Fill(times, K::kGold, 22);
  UiKit::Label(times, 36, true, K::kCard)->SetText("×2");
  doubleOffer->onClick().AddOperation(&ball, "WatchVideoToDoubleReward");
  ball.coin2x = doubleOffer->gameObject();

  K::Pill(OutcomeScreenNames::kContinueButton, shade, kCentre, {0, -220}, {420, 104}, K::kGreen, "CONTINUE", 44)
      ->onClick()
      .AddOperation(&ball, "CollectStageCoins");

  RectTransform* replay = Place(OutcomeScreenNames::kReplayButton, shade, kCentre, kCentre, {0, -336}, {280, 64});
  K::Localized(Place("Label", replay, {0, 0}, {1, 1}, {0, 0}, {0, -14}), 34, 20, true, K::kMuted, "REPLAY");
  // An invisible face still takes the press.
  Fill(replay, Colors::FromBytes(0xff, 0xff, 0xff, 0x00), 20);
  replay->gameObject()->AddComponent<Button>()->onClick().AddOperation(&ball, "RestartAtWin");

  RectTransform* chip = Place("CoinCounter", shade, {1, 1}, {1, 1}, kCounterAt, {kCounterWidth, 72});
  Fill(Place("Body", chip, {0, 0}, {1, 1}, {12, 0}, {-24, -8}), Colors::FromBytes(0x1a, 0x12, 0x3c, 0xf0), 28);
  ball.coins =
      K::Localized(Place("coins", chip, {0, 0}, {1, 1}, {36, 0}, {-96, -20}), 34, 20, true, Colors::white, nullptr);

  // 16: the counter's coin, the target the nine coins fly into; drawn over them, so they vanish into it.
  K::Icon("CoinTarget", shade, {1, 1}, kCounterAt + glm::vec2(-kCounterWidth / 2 + 32, 0), 70, "coin");

  shade->gameObject()->SetActive(false);
  ball.completeOne = shade->gameObject();
}

void BuildSecondWin(mc& ball, Transform* canvas) {
  GameObject* panel = nullptr;
  RectTransform* card = K::Screen("FinishMenu", canvas, {620, 500}, 40, panel);
  K::Icon("Trophy", card, kTop, {0, 0}, 150, "trophy");
  K::Band("Title", card, 120, 84, 54, true, K::kGold, "CONGRATULATIONS");
  RectTransform* amount = Place("Coins", card, kTop, kTop, {0, -250}, {520, 112});
  Fill(amount, K::kInset, 26);
  K::Icon("Coin", amount, {0, 0.5f}, {56, 0}, 76, "coin");
  ball.coinsText2 = K::Localized(Place("coinsText2", amount, {0, 0}, {1, 1}, {40, 0}, {-120, 0}), 40, 24, true,
                                 Colors::white, nullptr);
  K::Pill(OutcomeScreenNames::kNextButton, card, kBottom, {0, 96}, {420, 104}, K::kGreen, "NEXT_LEVEL", 44)
      ->onClick()
      .AddOperation(&ball, "NextStage");
  panel->SetActive(false);
  ball.finishMenu = panel;
}
}  // namespace

void OutcomeScreens::Build(mc& ball, UI& ui) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("OutcomeCanvas", kSortingOrder);
  Transform* canvas = scaler->gameObject()->transform();
  BuildFail(ball, ui, canvas);
  BuildFirstWin(ball, canvas);
  BuildSecondWin(ball, canvas);
}

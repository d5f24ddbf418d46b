#include "scenes/GameHud.h"

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/NewAddCoreText.h"
#include "play/mc.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PopupAnchor.h"
#include "scenes/UiKit.h"
#include "ui/ButtonPulse.h"
#include "ui/CurrencyLabel.h"
#include "ui/HideOnAnimationEnd.h"
#include "ui/RightLeftBeginerDone.h"
#include "ui/ShowOnPlay.h"
#include "ui/StageCaption.h"
#include "ui/UI.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;

// The dark rim of the in-game numbers: the column and many platforms are near white, the numbers too.
const Color kRim = Colors::FromBytes(0x1e, 0x0c, 0x3c, 0xd0);

Text* Number(RectTransform* rt, int size, const Color& color) {
  Text* label = UiKit::Label(rt, size, true, color);
  label->SetShadow(Colors::FromBytes(0, 0, 0, 110), {0, -3});
  return label;
}

// The "+n" pop-up: a holder, which the list moves up out of a newer pop-up's way, and in it the label,
// which rises and shrinks for 0.6 s from the holder's left edge, so it never grows back over the ball,
// and then hides the holder until the next pass copies it.
GameObject* PopupTemplate(Transform* parent) {
  RectTransform* holder = UiKit::Place("ScorePopup", parent, {0, 0.5f}, {0, 0.5f}, {0, 0}, {260, 72});
  holder->SetPivot({0, 0.5f});
  RectTransform* rt = UiKit::Place("Label", holder, {0, 0.5f}, {0, 0.5f}, {0, 0}, {260, 72});
  rt->SetPivot({0, 0.5f});
  // As the clip starts, for the frame before it first plays.
  rt->SetLocalScale({1.3f, 1.3f, 1});
  Text* label = Number(rt, 52, B::kGold);
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  label->SetOutline(kRim, 3);
  label->SetText("+1");
  auto clip = std::make_shared<AnimationClip>("pop", 0.6f);
  clip->SetCurve("", "localPosition.y", AnimationCurve::EaseInOut(0, 0, 0.6f, 120));
  clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1.3f, 0.6f, 0.7f));
  clip->SetCurve("", "localScale.y", AnimationCurve::Linear(0, 1.3f, 0.6f, 0.7f));
  auto* anim = rt->gameObject()->AddComponent<Animation>();
  anim->AddClip(clip, "pop");
  anim->SetClip(clip);
  auto* hide = holder->gameObject()->AddComponent<HideOnAnimationEnd>();
  hide->anim = anim;
  hide->strName = "pop";
  holder->gameObject()->SetActive(false);
  return holder->gameObject();
}

// The pop-ups start beside the ball, just right of it, and rise there.
void BuildScorePopups(mc& ball, Transform* layer) {
  GameObject* popups = W::At("ScorePopups", layer, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
  auto* list = popups->AddComponent<NewAddCoreText>();
  list->popupTemplate = PopupTemplate(popups->transform());
  // A label's height at its largest, so two in a row never touch.
  list->minGap = 64;
  ball.m_newAddCoreText = list;
  popups->AddComponent<PopupAnchor>()->ball = ball.gameObject();
}

// Pause first: a win hides the top bar's first child and keeps the coins.
GameObject* BuildTopBanner(mc& ball, Transform* layer) {
  RectTransform* banner = UiKit::Place("topBanner", layer, {0, 1}, {1, 1}, {0, -70}, {0, 140});
  W::RoundButton(GameHud::kPauseButton, banner, {0, 0.5f}, {76, 0}, 92, B::kCard, "pause", &ball, "PauseGame");
  RectTransform* chipHolder = W::At("coinBtn", banner, {1, 0.5f}, {-130, 0}, {220, 72});
  Text* amount = W::Chip("Coins", chipHolder, {0.5f, 0.5f}, {0, 0}, 220, "coin");
  auto* coins = chipHolder->gameObject()->AddComponent<CurrencyLabel>();
  coins->label = amount;
  ball.coinBtn = chipHolder->gameObject();
  ball.topBanner = banner->gameObject();
  banner->gameObject()->SetActive(false);
  return banner->gameObject();
}

// The level bar (current level, the passed share of the tower, next level) and the score under it, both
// above the band the bouncing ball moves in.
GameObject* BuildInfoBox(UI& ui, mc& ball, Transform* layer) {
  RectTransform* box = UiKit::Place("InfoBox", layer, {0, 1}, {1, 1}, {0, -210}, {0, 180});
  RectTransform* bar = W::At("LevelBar", box, {0.5f, 1}, {0, -40}, {540, 68});
  RectTransform* track = W::At("Track", bar, {0.5f, 0.5f}, {0, 0}, {400, 26});
  UiKit::Fill(track, Colors::FromBytes(0x1e, 0x14, 0x44, 0x90), 13)->SetRaycastTarget(false);
  RectTransform* fillRect = W::At("Fill", track, {0.5f, 0.5f}, {0, 0}, {390, 16});
  Image* fill = UiKit::Fill(fillRect, B::kPink, 8);
  fill->SetRaycastTarget(false);
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  ball.progression = fill;
  ui.colorStart = B::kPink;
  ui.colorEnd = B::kGold;

  W::Shadow(bar, {0, 0.5f}, {34, 0}, {68, 68}, 34);
  RectTransform* from = W::At("LevelFrom", bar, {0, 0.5f}, {34, 0}, {68, 68});
  UiKit::Fill(from, B::kPink, 34)->SetRaycastTarget(false);
  ball.levelFrom = Number(UiKit::Place("Text", from, {0, 0}, {1, 1}, {0, 0}, {-8, -8}), 30, Colors::white);
  ball.levelFrom->SetResizeTextForBestFit(true);
  ball.levelFrom->SetBestFitRange(18, 30);
  W::Shadow(bar, {1, 0.5f}, {-34, 0}, {68, 68}, 34);
  RectTransform* to = W::At("LevelTo", bar, {1, 0.5f}, {-34, 0}, {68, 68});
  // The level manager turns both level numbers white when it loads, so the next level's disc is dark.
  UiKit::Fill(to, B::kCard, 34)->SetRaycastTarget(false);
  ball.levelTo = UiKit::Label(UiKit::Place("Text", to, {0, 0}, {1, 1}, {0, 0}, {-8, -8}), 30, true, Colors::white);
  ball.levelTo->SetShadow(Colors::FromBytes(0, 0, 0, 0), {0, 0});
  ball.levelTo->SetResizeTextForBestFit(true);
  ball.levelTo->SetBestFitRange(18, 30);

  // Over the column's top, which is as light as the number: the rim keeps it readable on any theme.
  ball.scoreText = Number(W::At("scoreText", box, {0.5f, 1}, {0, -130}, {440, 100}), 84, Colors::white);
  ball.scoreText->SetOutline(kRim, 4);
  ball.scoreText->SetText("0");

  box->gameObject()->SetActive(false);
  ui.InfoBox = box->gameObject();
  return box->gameObject();
}

// Hell stages count entries instead of levels: how many are behind, and "REMAIN: n". Where the level bar
// and the score are in a level, above the ball's band.
void BuildHellInfoBox(UI& ui, Transform* layer) {
  RectTransform* box = UiKit::Place("HelInfoBox", layer, {0, 1}, {1, 1}, {0, -210}, {0, 180});
  RectTransform* badge = W::At("Current", box, {0.5f, 1}, {36, -62}, {200, 120});
  B::Icon("Flame", box, {0.5f, 0.5f}, {-84, 28}, 84, "flame");
  ui.HELLCURRENTTEXT = Number(badge, 92, B::kGold);
  ui.HELLCURRENTTEXT->SetOutline(kRim, 4);
  ui.HELLCURRENTTEXT->SetText("0");
  RectTransform* remain = W::At("Remain", box, {0.5f, 1}, {0, -150}, {320, 56});
  UiKit::Fill(remain, Colors::FromBytes(0x1e, 0x14, 0x44, 0xb0), 28)->SetRaycastTarget(false);
  ui.HELLREMAINTEXT =
      W::Fitted(UiKit::Place("Text", remain, {0, 0}, {1, 1}, {0, 0}, {-32, -10}), 30, 18, Colors::white);
  box->gameObject()->SetActive(false);
  ui.HelInfoBox = box->gameObject();
}

// "Level 12" in large type, below the ball's band (it stays up through the first bounces). It lives in
// this layer, not the menu: a hell stage's name written as play starts stays up until the ball passes the
// first layer.
void BuildCaption(UI& ui, Transform* layer) {
  Text* caption =
      W::Fitted(W::At("stageText", layer, {0.5f, 0.5f}, {0, GameHud::kCaptionY}, {600, GameHud::kCaptionHeight}), 76,
                36, Colors::white);
  caption->SetShadow(Colors::FromBytes(0x1e, 0x0c, 0x3c, 0xa0), {0, -5});
  caption->gameObject()->AddComponent<StageCaption>()->label = caption;
  ui.stageText = caption;
}

// "Drag to turn the tower" between two pulsing gold arrows, low on the screen, out of the ball's way.
GameObject* BuildHint(Transform* layer) {
  RectTransform* hint = W::At(GameHud::kHint, layer, {0.5f, 0}, {0, 300}, {640, 120});
  RectTransform* pill = W::At("Pill", hint, {0.5f, 0.5f}, {0, 0}, {460, 84});
  UiKit::Fill(pill, Colors::FromBytes(0x1e, 0x14, 0x44, 0xb8), 42)->SetRaycastTarget(false);
  W::Localized(UiKit::Place("Text", pill, {0, 0}, {1, 1}, {0, 0}, {-40, -16}), "DRAG_TO_TURN", 34, 18, Colors::white);
  for (float side : {-1.0f, 1.0f}) {
    Image* arrow = B::Icon(side < 0 ? "Left" : "Right", hint, {0.5f, 0.5f}, {side * 280, 0}, 64,
                           side < 0 ? "arrow_left" : "arrow_right");
    arrow->SetColor(B::kGold);
    arrow->gameObject()->AddComponent<ButtonPulse>()->amount = 0.15f;
  }
  hint->gameObject()->AddComponent<RightLeftBeginerDone>();
  hint->gameObject()->SetActive(false);
  return hint->gameObject();
}
}  // namespace

void GameHud::Build(UI& ui, mc& ball) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("HudCanvas", kSortingOrder);
  RectTransform* layer = UiKit::Place("gameScence", scaler->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* banner = BuildTopBanner(ball, layer);
  BuildInfoBox(ui, ball, layer);
  BuildScorePopups(ball, layer);
  BuildHellInfoBox(ui, layer);
  BuildCaption(ui, layer);
  GameObject* hint = BuildHint(layer);
  auto* reveal = layer->gameObject()->AddComponent<ShowOnPlay>();
  reveal->targets = {banner, ball.coinBtn};
  reveal->firstPlayHint = hint;
  ui.gameScence = layer->gameObject();
  ball.gameScenePanel = layer->gameObject();
}

/*
 * Builds the start-up screen and gives its moving parts to a Loading component: the bar's fill
 * image and a hidden ad panel. The builders return those two objects so that Build can store them
 * in the component. The canvas root is inactive until both are set, so Loading does not go live
 * without them.
 */
#include "scenes/LoadingScene.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AdsContent.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SongListContent.h"
#include "scenes/UiKit.h"
#include "ui/Loading.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;

Image* BuildBar(Transform* canvas) {
  RectTransform* track = W::At("LoadingBar", canvas, {0.5f, 0}, {0, 150}, {520, 34});
  UiKit::Fill(track, MenuWidgets::kChip, 17)->SetRaycastTarget(false);
  // Inset by 5 on each side of the 520 × 34 track, giving 510 × 24. Both corner radii, 17 and 12,
  // are half the height, so the ends are round.
  RectTransform* fillRect = UiKit::Place("Fill", track, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
  Image* fill = UiKit::Fill(fillRect, B::kGold, 12);
  // A filled image shows only part of itself, so progress changes one number and leaves the
  // rectangle alone: an amount of 0.5 shows 255 of the 510 units. It starts at 0 so that no full
  // bar appears first.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  W::Localized(W::At("Caption", canvas, {0.5f, 0}, {0, 210}, {520, 60}), "LOADING", 38, 22, Colors::white);
  return fill;
}

// A card the scene draws itself where an ad network's banner would show: it advertises the game's own skins.
GameObject* BuildAdPanel(Transform* canvas) {
  // Spans 285 to 475 above the foot, clear of the caption below, which ends at 240.
  RectTransform* panel = W::At(LoadingScene::kAdPanel, canvas, {0.5f, 0}, {0, 380}, {620, 190});
  W::Shadow(panel, {0.5f, 0.5f}, {0, 0}, {620, 190}, 34);
  RectTransform* card = W::At("Card", panel, {0.5f, 0.5f}, {0, 0}, {620, 190});
  UiKit::Fill(card, B::kCard, 34)->SetRaycastTarget(false);
  B::Icon("Halo", card, {0, 0.5f}, {96, 0}, 170, "glow")->SetColor(Colors::FromBytes(0xff, 0xd5, 0x4a, 0x70));
  B::Icon("Ball", card, {0, 0.5f}, {96, 0}, 110, "ball");
  RectTransform* tag = W::At("AdTag", card, {1, 1}, {-66, -30}, {104, 36});
  UiKit::Fill(tag, B::kGold, 10)->SetRaycastTarget(false);
  W::Localized(UiKit::Place("Label", tag, {0, 0}, {1, 1}, {0, 0}, {-8, -4}), "AD", 24, 14, B::kCard);
  // Leaves 360 × 140 for the text, from 210 to 570 across the 620 wide card. The halo on the left
  // ends at 181, so long translations do not start over it.
  RectTransform* line = UiKit::Place("Line", card, {0, 0}, {1, 1}, {80, -6}, {-260, -50});
  W::Localized(line, "HOUSE_AD", 36, 20, Colors::white)->SetAlignment(TextAnchor::MiddleLeft);
  // Hidden from the start; the returned object is what Loading holds to show it.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}
}  // namespace

void LoadingScene::Build() {
  AdsContent::Build();
  MenuBackdrop::Build({0.5f, 0.5f}, 1.0f);
  SongListContent::Ensure();
  CanvasScaler* scaler = UiKit::ScreenCanvas(kRootName, 3);
  Transform* canvas = scaler->transform();
  GameObject* root = scaler->gameObject();
  root->SetActive(false);
  MenuScreens::Logo(canvas, -230);
  auto* loading = root->AddComponent<Loading>();
  loading->progressBar = BuildBar(canvas);
  loading->adPanel = BuildAdPanel(canvas);
  root->SetActive(true);
}

/*
 * Builds the level chooser screen in code and wires it to one LevelSelection component. The
 * backdrop and song list come first, then a canvas whose root stays inactive while the level card,
 * skin shelf and loading overlay are added. The chooser's fields are filled along the way, and the
 * root is switched on last, so the component goes live with its references set.
 */
#include "scenes/LevelsScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SkinListContent.h"
#include "scenes/SongListContent.h"
#include "scenes/UiKit.h"
#include "tower/Base.h"
#include "ui/LevelSelection.h"
#include "ui/LockMark.h"
#include "ui/PanelEntrance.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;
constexpr int kColumns = 5;
constexpr float kCell = 92;
constexpr float kGap = 12;

// A level button: its number label first (the chooser writes it), then the lock shown while it is locked.
void LevelButton(Transform* panel, int k) {
  const int row = k / kColumns, column = k % kColumns;
  const float width = kColumns * kCell + (kColumns - 1) * kGap;
  // Position of the cell's centre, from the panel's top middle. Five cells and four gaps make 508,
  // so columns run from -208 to 208 in steps of 104; button 7 is in row 1, column 2, at (0, -150).
  const glm::vec2 pos{-width / 2 + kCell / 2 + column * (kCell + kGap), -kCell / 2 - row * (kCell + kGap)};
  RectTransform* rt = W::At("Level", panel, {0.5f, 1}, pos, {kCell, kCell});
  Image* face = UiKit::Fill(rt, B::kBlue, 26);
  Text* label = W::Fitted(UiKit::Place("Label", rt, {0, 0}, {1, 1}, {0, 4}, {-14, -20}), 40, 22, Colors::white);
  // Only a starting number, counted from 1.
  label->SetText(std::to_string(k + 1));
  GameObject* lock = B::Icon("Lock", rt, {1, 0}, {-20, 20}, 36, "lock")->gameObject();
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face);
  button->SetDisabledColor(Colors::FromBytes(0x6a, 0x5a, 0xa0, 0xff));
  auto* mark = rt->gameObject()->AddComponent<LockMark>();
  mark->mark = lock;
}

GameObject* BuildLevels(LevelSelection& chooser, Transform* canvas) {
  RectTransform* card = W::At("LevelCard", canvas, {0.5f, 1}, {0, -506}, {640, 740});
  UiKit::Fill(card, B::kCard, 38)->SetRaycastTarget(false);
  // Anchored to the card's full width, with its top 22 below the card's once the pivot is moved to
  // the top edge. The height 612 fits six rows exactly: 6 × 92 + 5 × 12. Changing the cell size,
  // gap or levels per page means changing it too.
  RectTransform* panel = UiKit::Place(LevelsScene::kLevelPanel, card, {0, 1}, {1, 1}, {0, -22}, {0, 612});
  panel->SetPivot({0.5f, 1});
  // Kept off until the buttons and PanelEntrance are in place, so the entrance never starts on a
  // half-filled panel.
  panel->gameObject()->SetActive(false);
  for (int k = 0; k < LevelSelection::kLevelsPerPage; ++k) LevelButton(panel, k);
  panel->gameObject()->AddComponent<PanelEntrance>();
  panel->gameObject()->SetActive(true);
  W::RoundButton("PreviousButton", card, {0.5f, 0}, {-150, 54}, 80, B::kInset, "arrow_left", &chooser,
                 "PreviousLevels");
  W::RoundButton("NextButton", card, {0.5f, 0}, {150, 54}, 80, B::kInset, "arrow_right", &chooser, "NextLevels");
  chooser.pageText = W::Fitted(W::At("Page", card, {0.5f, 0}, {0, 54}, {150, 56}), 32, 18, B::kMuted);
  return panel->gameObject();
}

// The list reads the owned and worn skins from Base's class-wide fields; outside the game scene nothing else
// loads them.
void BuildSkins(Transform* canvas) {
  Base::LoadSkinState();
  Base::LoadSkinProgress();
  // Spans 10 to 390 above the screen's foot. On a screen 1280 high the level card ends at 404,
  // which leaves 14 between them.
  RectTransform* shelf = W::At(LevelsScene::kSkinShelf, canvas, {0.5f, 0}, {0, 200}, {640, 380});
  W::Localized(UiKit::Place("Title", shelf, {0, 1}, {1, 1}, {0, -26}, {-40, 52}), "SKINS", 40, 22, B::kGold);
  // Smaller than the shelf by 30 and 72 and moved down 30: 610 × 308, starting 66 below the
  // shelf's top and so clear of the title, which ends at 52.
  RectTransform* list = UiKit::Place("List", shelf, {0, 0}, {1, 1}, {0, -30}, {-30, -72});
  SkinListContent::BuildSkinList(list->gameObject());
}
}  // namespace

void LevelsScene::Build() {
  MenuBackdrop::BuildPlain();
  SongListContent::Ensure();
  CanvasScaler* scaler = UiKit::ScreenCanvas(kRootName, 3);
  GameObject* root = scaler->gameObject();
  root->SetActive(false);
  Transform* canvas = scaler->transform();
  auto* chooser = root->AddComponent<LevelSelection>();
  chooser->sound = MenuScreens::ClickSound(canvas);
  W::RoundButton("HomeButton", canvas, {0, 1}, {74, -70}, 92, B::kCard, "home", chooser, "Home");
  W::Localized(W::At("Title", canvas, {0.5f, 1}, {0, -70}, {380, 80}), "LEVELS", 54, 28, B::kGold);
  W::RoundButton("CoinVideoButton", canvas, {1, 1}, {-74, -70}, 92, B::kGreen, "video", chooser,
                 "WatchVideoToGetCoins");
  chooser->levelPanel = BuildLevels(*chooser, canvas);
  BuildSkins(canvas);
  chooser->loadingScreen = MenuScreens::LoadingOverlay(canvas, kLoadingScreen);
  root->SetActive(true);
}

/*
 * Assembles the home menu's canvas and wires it to its controllers. Backdrop, ads and song list
 * are set up first; then MainMenu, NotificationHandler and the two small link and quit components
 * are added to one root, and each builder creates a part of the screen and stores the objects in
 * the controllers' fields. Buttons reach the controllers by operation name. The root stays
 * inactive during the wiring and is switched on last, so the controllers become active with their
 * references in place. The home part must be built before the gift box, which hangs under it.
 */
#include "scenes/HomeScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/NotificationHandler.h"
#include "scenes/AdsContent.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SongListContent.h"
#include "scenes/UiKit.h"
#include "ui/ButtonPulse.h"
#include "ui/MainMenu.h"
#include "ui/QuitGame.h"
#include "ui/openurl.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;
const glm::vec2 kMid{0.5f, 0.5f};

void BuildHome(MainMenu& menu, Transform* canvas) {
  RectTransform* home = UiKit::Place(HomeScene::kMainMenu, canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  W::RoundButton("QuitButton", home, {0, 1}, {78, -78}, 96, B::kPink, "power", &menu, "onQuit");
  W::RoundButton("SettingsButton", home, {1, 1}, {-78, -78}, 96, B::kCard, "gear", &menu, "GotoSetting");
  MenuScreens::Logo(home, -250);

  // The buttons keep clear of the foot of the screen, where the ad banner sits.
  Button* play = W::Pill("PlayButton", home, {0.5f, 0}, {0, 450}, {440, 140}, B::kGreen, "PLAY", "play", &menu, "Play");
  play->gameObject()->AddComponent<ButtonPulse>();
  W::Pill("StoreButton", home, {0.5f, 0}, {0, 300}, {380, 108}, B::kBlue, "STORE", "shop", &menu, "OnStore");

  // Centres 160 apart leave gaps of 60 between these 100-wide buttons. With centred pivots the
  // row's lower edge is 110 above the screen's foot, the space left for the banner.
  W::RoundButton("RateButton", home, {0.5f, 0}, {-160, 160}, 100, B::kCard, "star", &menu, "OnRateUs");
  W::RoundButton("ShareButton", home, {0.5f, 0}, {0, 160}, 100, B::kCard, "share", &menu, "OnShare");
  W::RoundButton("MoreButton", home, {0.5f, 0}, {160, 160}, 100, B::kCard, "apps", &menu, "OnMore");
  // Build reads this field straight afterwards, both as the gift handler's menu and as the parent
  // of the gift box.
  menu.mainMenu = home->gameObject();
}

// The daily gift box on the left under the name, its countdown under it, and the reward panel it opens.
void BuildGiftBox(NotificationHandler& box, Transform* home, Transform* canvas) {
  Button* gift =
      W::RoundButton(HomeScene::kGiftBox, home, {0, 1}, {120, -460}, 140, B::kGold, "gift", &box, "GetReward");
  // The gift button's lower edge is at -530 and this 64-high chip's top at -538, so moving or
  // resizing one calls for moving the other.
  RectTransform* chip = W::At("BoxTimer", home, {0, 1}, {120, -570}, {220, 64});
  UiKit::Fill(chip, W::kChip, 30)->SetRaycastTarget(false);
  box.box_Timer_Text =
      W::Fitted(UiKit::Place("Label", chip, {0, 0}, {1, 1}, {0, 0}, {-24, -10}), 30, 14, Colors::white);
  box.gift_Box = gift->gameObject();

  GameObject* panel = nullptr;
  // The panel is a child of the canvas, not of home, so hiding the home object does not hide the
  // reward with it.
  RectTransform* card = B::Screen(HomeScene::kRewardPanel, canvas, {560, 440}, 40, panel);
  B::Icon("Badge", card, {0.5f, 1}, {0, -140}, 170, "gift");
  box.coins_Text = W::Fitted(UiKit::Place("CoinsText", card, {0, 0}, {1, 0}, {0, 110}, {-80, 110}), 52, 24, B::kGold);
  panel->SetActive(false);
  box.reward_Panel = panel;
}

// One row of the settings card: its caption on the left, its switch on the right.
RectTransform* Row(Transform* card, const char* name, const char* key, float y) {
  RectTransform* row = W::At(name, card, {0.5f, 1}, {0, y}, {520, 120});
  UiKit::Fill(row, B::kInset, 30)->SetRaycastTarget(false);
  // In the 520-wide row the label runs from 20 to 392, and the 96-wide switch centred 66 from the
  // right edge starts at 406. A wider switch needs a larger cut than -148.
  Text* label =
      W::Localized(UiKit::Place("Label", row, {0, 0}, {1, 1}, {-54, 0}, {-148, -20}), key, 40, 22, Colors::white);
  label->SetAlignment(TextAnchor::MiddleLeft);
  return row;
}

// The privacy component comes in from outside because its button calls it directly, while the
// switches and the close button call the menu.
void BuildSettings(MainMenu& menu, Transform* canvas, Component* privacy) {
  GameObject* panel = nullptr;
  RectTransform* card = B::Screen(HomeScene::kSettingPanel, canvas, {600, 800}, 20, panel);
  W::Localized(UiKit::Place("Title", card, {0, 1}, {1, 1}, {0, -80}, {-80, 90}), "SETTINGS", 60, 30, B::kGold);
  B::CloseButton(card)->onClick().AddOperation(&menu, "OnMain");
  const glm::vec2 right{1, 0.5f};
  const glm::vec2 slot{-66, 0};
  // Sound and vibration: the "off…" object shows while the feature is on; music the other way round.
  auto sound = MenuScreens::SwitchPair(Row(card, "SoundRow", "SOUND", -205), right, slot, 96, "sound_on", "sound_off",
                                       &menu, "OnConfigSound", "OffConfigSound");
  menu.offSound = sound.onButton;
  menu.onSound = sound.offButton;
  // The Off operation is passed first here and the On one second, the reverse of the sound row, so
  // neither call can serve as a pattern for the other. Rows step by 135 and are 120 high, leaving
  // gaps of 15.
  auto vibrate = MenuScreens::SwitchPair(Row(card, "VibrateRow", "VIBRATION", -340), right, slot, 96, "vibrate_on",
                                         "vibrate_off", &menu, "OffConfigVibrate", "OnConfigVibrate");
  menu.offVibrate = vibrate.onButton;
  menu.onVibrate = vibrate.offButton;
  // Both states use the same picture name, unlike the two rows above.
  auto music = MenuScreens::SwitchPair(Row(card, "MusicRow", "MUSIC", -475), right, slot, 96, "music", "music", &menu,
                                       "OnMusicPlay", "OnMusicPause");
  menu.onMusic = music.onButton;
  menu.offMusic = music.offButton;
  W::Pill("PrivacyButton", card, {0.5f, 0}, {0, 110}, {440, 100}, B::kInset, "PRIVACY_POLICY", nullptr, privacy,
          "openprivacy");
  panel->SetActive(false);
  menu.settingPanel = panel;
}

// There is no corner close button here: Yes goes to the quit component and No to the menu. At 236
// wide and 132 either side of the middle, the buttons leave 28 between them and 40 to each edge of
// the card.
void BuildQuit(MainMenu& menu, Transform* canvas, Component* quit) {
  GameObject* panel = nullptr;
  RectTransform* card = B::Screen(HomeScene::kQuitPanel, canvas, {580, 440}, 40, panel);
  W::Localized(UiKit::Place("Title", card, {0, 1}, {1, 1}, {0, -130}, {-80, 150}), "QUIT", 56, 28, Colors::white);
  W::Pill("YesButton", card, {0.5f, 0}, {-132, 100}, {236, 104}, B::kPink, "Yes", nullptr, quit, "Quit");
  W::Pill("NoButton", card, {0.5f, 0}, {132, 100}, {236, 104}, B::kGreen, "No", nullptr, &menu, "CloseQuit");
  panel->SetActive(false);
  menu.quitPanel = panel;
}
}  // namespace

void HomeScene::Build() {
  AdsContent::Build();
  MenuBackdrop::Build({0.5f, 0.5f}, 1.0f);
  SongListContent::Ensure();
  CanvasScaler* scaler = UiKit::ScreenCanvas(kRootName, 3);
  GameObject* root = scaler->gameObject();
  // Kept off until the end of Build; components added below would otherwise be active while their
  // fields are still empty.
  root->SetActive(false);
  Transform* canvas = scaler->transform();
  auto* menu = root->AddComponent<MainMenu>();
  menu->sound = MenuScreens::ClickSound(canvas);
  BuildHome(*menu, canvas);
  auto* box = root->AddComponent<NotificationHandler>();
  // Needs BuildHome to have run, since mainMenu is dereferenced on the next line.
  box->menu = menu->mainMenu;
  BuildGiftBox(*box, menu->mainMenu->transform(), canvas);
  BuildSettings(*menu, canvas, root->AddComponent<openurl>());
  BuildQuit(*menu, canvas, root->AddComponent<QuitGame>());
  // Added after the other children of the canvas so that it is drawn over them.
  menu->Looading = MenuScreens::LoadingOverlay(canvas, kLoadingOverlay);
  root->SetActive(true);
}

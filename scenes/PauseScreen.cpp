/*
 * Lays out the pause card and the settings box, each on its own canvas, and hands them over hidden
 * to the ball controller and the UI. The settings box is built first because the pause card's gear
 * button needs it to exist before it can be wired to open it. Clicks are bound by method name, so
 * renaming a handler means changing its string here too. The sound and vibration switches on both
 * cards are given the same two preference keys.
 */
#include "scenes/PauseScreen.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "scenes/BoxKit.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "ui/ActiveSelf.h"
#include "ui/GameManager.h"
#include "ui/UI.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;

Text* Title(RectTransform* card, const char* key) {
  return W::Localized(UiKit::Place("Title", card, {0, 1}, {1, 1}, {0, -80}, {-80, 90}), key, 60, 30, B::kGold);
}

GameObject* BuildSettingBox(UI& ui, AudioSource* click) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("SettingsCanvas", PauseScreen::kSettingsSortingOrder);
  GameObject* panel = nullptr;
  RectTransform* card = B::Screen("settingBox", scaler->transform(), {580, 490}, 40, panel);
  Title(card, "SETTINGS");
  B::CloseButton(card)->onClick().AddOperation(&ui, "CloseNewSettingBox");
  struct Row {
    const char* name;
    const char* key;
    std::string_view stored;
    const char* on;
    const char* off;
    float y;
  };
  // Rows are 124 high and 135 apart, which leaves a gap of 11. A third at -475 would run off the
  // 490-high card.
  const Row rows[] = {{"SoundRow", "SOUND", PrefKeys::soundsOn, "sound_on", "sound_off", -205},
                      {"VibrateRow", "VIBRATION", PrefKeys::vibrateOn, "vibrate_on", "vibrate_off", -340}};
  for (const Row& r : rows) {
    RectTransform* row = W::At(r.name, card, {0.5f, 1}, {0, r.y}, {500, 124});
    UiKit::Fill(row, B::kInset, 30)->SetRaycastTarget(false);
    W::Toggle("Toggle", row, {1, 0.5f}, {-66, 0}, 96, r.stored, r.on, r.off, click);
    // The stretched label is 500 - 156 = 344 wide and shifted left, which keeps long translations
    // clear of the switch.
    Text* label =
        W::Localized(UiKit::Place("Label", row, {0, 0}, {1, 1}, {-58, 0}, {-156, -20}), r.key, 40, 22, Colors::white);
    label->SetAlignment(TextAnchor::MiddleLeft);
  }
  panel->SetActive(false);
  ui.settingBox = panel;
  return panel;
}
}  // namespace

void PauseScreen::Build(UI& ui, mc& ball, AudioSource* click, GameManager& exit) {
  GameObject* settings = BuildSettingBox(ui, click);
  CanvasScaler* scaler = UiKit::ScreenCanvas("PauseCanvas", kSortingOrder);
  GameObject* panel = nullptr;
  RectTransform* card = B::Screen("pausePanel", scaler->transform(), {600, 660}, 40, panel);
  Title(card, "PAUSED");
  W::Pill(kResumeButton, card, {0.5f, 1}, {0, -235}, {440, 116}, B::kGreen, "RESUME", "play", &ball, "ResumeGame");
  W::Pill(kRestartButton, card, {0.5f, 1}, {0, -385}, {440, 104}, B::kBlue, "RESTART", nullptr, &ui, "RestartInPause");
  // The four foot buttons sit 138 apart and are 104 wide, leaving gaps of 34, mirrored about the
  // card's middle.
  const glm::vec2 foot{0.5f, 0};
  W::Toggle("SoundToggle", card, foot, {-207, 110}, 104, PrefKeys::soundsOn, "sound_on", "sound_off", click);
  W::Toggle("VibrateToggle", card, foot, {-69, 110}, 104, PrefKeys::vibrateOn, "vibrate_on", "vibrate_off", click);
  // The settings box is shown by its own component: the button only names it.
  Button* open = W::RoundButton(kSettingsButton, card, foot, {69, 110}, 104, B::kInset, "gear", nullptr, nullptr);
  // The component goes on the settings panel, not on the button, so the click acts on the box.
  open->onClick().AddOperation(settings->AddComponent<ActiveSelf>(), "OnClick");
  W::RoundButton(kHomeButton, card, foot, {207, 110}, 104, B::kPink, "home", &exit, "OnExit");
  panel->SetActive(false);
  ball.pausePanel = panel;
}

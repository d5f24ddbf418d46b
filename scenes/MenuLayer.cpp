#include "scenes/MenuLayer.h"

#include <memory>

#include "core/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "progression/TiliAddChild.h"
#include "progression/TiliUpdate.h"
#include "progression/startGameWithAnimation.h"
#include "scenes/BoxKit.h"
#include "scenes/InfoBoxes.h"
#include "scenes/MenuOffers.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "ui/ButtonPulse.h"
#include "ui/CurrencyLabel.h"
#include "ui/SettingToggle.h"
#include "ui/ShowOnEnable.h"
#include "ui/UI.h"

namespace {
using B = BoxKit;
using W = MenuWidgets;

// A chip's press opens the resource panel on its type (an operation of the panel).
void OpensPanel(Text* chipLabel, TiliAddChild* panel, const char* operation) {
  GameObject* chip = chipLabel->transform()->parent()->gameObject();
  auto* hit = chip->AddComponent<Image>();
  hit->SetColor(Colors::FromBytes(0, 0, 0, 0));
  hit->SetCornerRadius(32);
  auto* button = chip->AddComponent<Button>();
  if (panel) button->onClick().AddOperation(panel, operation);
}

TiliAddChild* ResourcePanelOf(const UI& ui) {
  Transform* box = ui.secondFuncBox ? ui.secondFuncBox->transform()->Find(InfoBoxes::kResourceBox) : nullptr;
  return box ? box->gameObject()->GetComponent<TiliAddChild>() : nullptr;
}

// Spirit with its refill time under it, revive tokens, stored coins; each opens the resource panel.
void BuildChips(UI& ui, Transform* layer) {
  TiliAddChild* panel = ResourcePanelOf(ui);
  RectTransform* row = UiKit::Place("Currencies", layer, {0, 1}, {1, 1}, {0, -70}, {0, 80});
  ui.spiritCount = W::Chip(MenuLayer::kSpiritChip, row, {0.5f, 0.5f}, {-228, 0}, 208, "spirit");
  OpensPanel(ui.spiritCount.get(), panel, "ShowTili");
  // Spirit paid or won flies its icon onto this one.
  ui.spiritCount->transform()->parent()->Find("Icon")->gameObject()->SetTag(mc::kSpiritTargetTag);
  Text* remain = W::Fitted(W::At("spiritRemainTime", row, {0.5f, 0.5f}, {-212, -56}, {150, 34}), 24, 16, B::kMuted);
  remain->SetText("");
  ui.spiritRemainTime = remain;

  Text* revives = W::Chip(MenuLayer::kReviveChip, row, {0.5f, 0.5f}, {0, 0}, 208, "revive");
  auto* reviveSource = revives->transform()->parent()->gameObject()->AddComponent<CurrencyLabel>();
  reviveSource->source = CurrencyLabel::Source::ReviveTokens;
  reviveSource->label = revives;
  OpensPanel(revives, panel, "ShowRevive");

  Text* coins = W::Chip(MenuLayer::kCoinChip, row, {0.5f, 0.5f}, {228, 0}, 208, "coin");
  coins->transform()->parent()->gameObject()->AddComponent<CurrencyLabel>()->label = coins;
  OpensPanel(coins, panel, "ShowCoin");
}

// The best score so far, under the stage caption while the next attempt waits to start; it goes with the
// menu when play starts (the ball controller also hides it at the first layer passed and on failure). A
// player with no score yet has nothing to beat, so no chip.
void BuildBestChip(mc& ball, Transform* layer) {
  const int best = PlayerPrefs::GetInt(PrefKeys::bestScore);
  RectTransform* chip =
      W::At("BestUI", layer, {0.5f, 0.5f}, {0, MenuLayer::kBestChipY}, {300, MenuLayer::kBestChipHeight});
  UiKit::Fill(chip, Colors::FromBytes(0x1a, 0x12, 0x3c, 0xb0), 32)->SetRaycastTarget(false);
  B::Icon("Trophy", chip, {0, 0.5f}, {36, 0}, 46, "trophy");
  B::Localized(UiKit::Place("Caption", chip, {0, 0}, {0.5f, 1}, {40, 0}, {-44, 0}), 28, 16, false, B::kMuted, "BEST");
  B::Localized(UiKit::Place("Value", chip, {0.5f, 0}, {1, 1}, {-6, 0}, {-24, 0}), 36, 20, true, Colors::white, nullptr)
      ->SetText(std::to_string(best));
  chip->gameObject()->SetActive(best > 0);
  ball.bestUI = chip->gameObject();
}

// The tap on Play: the button dips, swells and shrinks away, then the level starts.
std::shared_ptr<AnimationClip> TapClip() {
  auto clip = std::make_shared<AnimationClip>(startGameWithAnimation::kClip, MenuLayer::kStartClipSeconds);
  clip->SetWrapMode(WrapMode::Once);
  AnimationCurve scale;
  scale.AddKey(0, 1);
  scale.AddKey(0.08f, 0.88f);
  scale.AddKey(0.2f, 1.12f);
  scale.AddKey(MenuLayer::kStartClipSeconds, 0);
  // The face and its shadow, not the button: the button's own scale is its pulse.
  for (const char* part : {"Face", "Shadow"}) {
    clip->SetCurve(part, "localScale.x", scale);
    clip->SetCurve(part, "localScale.y", scale);
  }
  return clip;
}

// The start gate "mainstart": the Play button, its clip and the camera it sets following.
GameObject* BuildPlay(Transform* layer) {
  Button* play = W::Pill(MenuLayer::kPlayButton, layer, {0.5f, 0}, {0, 330}, {420, 136}, B::kGreen, "PLAY", "play",
                         nullptr, nullptr);
  GameObject* button = play->gameObject();
  button->AddComponent<ButtonPulse>();
  auto* anim = button->AddComponent<Animation>();
  anim->SetPlayAutomatically(false);
  anim->AddClip(TapClip());
  auto* gate = button->AddComponent<startGameWithAnimation>();
  GameObject* camera = GameObject::Find(MainCamera::kObjectName);
  gate->_cameraScript = camera ? camera->GetComponent<MainCamera>() : nullptr;
  play->onClick().AddOperation(gate, "StartAnimation");
  return button;
}

// Gear, then the two slots the gear swaps (gift shop and skins, or sound and vibration), then hell mode.
GameObject* BuildButtonGroup(UI& ui, Transform* layer, AudioSource* click) {
  constexpr float kSize = 112;
  constexpr float kY = 150;
  RectTransform* group = UiKit::Place("MM", layer, {0, 0}, {1, 0}, {0, kY}, {0, kSize + 20});
  const glm::vec2 mid{0.5f, 0.5f};
  W::RoundButton("SettingsButton", group, mid, {-234, 0}, kSize, B::kCard, "gear", &ui, "SettingsClicked");
  // Both open the shop box: the gift button on its gift page, the skin button on its skin page.
  ui.shopButton =
      W::RoundButton("GiftButton", group, mid, {-78, 0}, kSize, B::kBlue, "gift", &ui, "OpenResourceBox")->gameObject();
  ui.storeButton =
      W::RoundButton("SkinButton", group, mid, {78, 0}, kSize, B::kBlue, "ball", ui.shopShowControll.get(), "ShowGift")
          ->gameObject();
  RectTransform* settings = UiKit::Place("soundButton", group, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  W::Toggle(MenuLayer::kSoundToggle, settings, mid, {-78, 0}, kSize, PrefKeys::soundsOn, "sound_on", "sound_off",
            click);
  W::Toggle(MenuLayer::kVibrateToggle, settings, mid, {78, 0}, kSize, PrefKeys::vibrateOn, "vibrate_on", "vibrate_off",
            click);
  settings->gameObject()->SetActive(false);
  ui.soundButton = settings->gameObject();
  W::RoundButton("HellButton", group, mid, {234, 0}, kSize, B::kPink, "flame", &ui, "showHellModeBox");
  ui.MM = group->gameObject();
  return group->gameObject();
}
}  // namespace

void MenuLayer::Build(UI& ui, mc& ball, AudioSource* click) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("MenuCanvas", kSortingOrder);
  RectTransform* layer = UiKit::Place("mainScence", scaler->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  BuildChips(ui, layer);
  BuildBestChip(ball, layer);
  BuildPlay(layer);
  GameObject* group = BuildButtonGroup(ui, layer, click);
  layer->gameObject()->AddComponent<ShowOnEnable>()->targets = {group};
  MenuOffers::Build(layer);
  ui.mainScence = layer->gameObject();
  // On the UI's object, not the menu's: the refill runs during rounds too.
  GameObject::Create("TiliUpdate", ui.transform())->AddComponent<TiliUpdate>();
}

#include "scenes/MenuLayer.h"

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "scenes/BoxKit.h"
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

// Spirit with its refill time under it, revive tokens, stored coins.
void BuildChips(UI& ui, Transform* layer) {
  RectTransform* row = UiKit::Place("Currencies", layer, {0, 1}, {1, 1}, {0, -70}, {0, 80});
  ui.spiritCount = W::Chip("SpiritChip", row, {0.5f, 0.5f}, {-228, 0}, 208, "spirit");
  // Spirit paid or won flies its icon onto this one.
  ui.spiritCount->transform()->parent()->Find("Icon")->gameObject()->SetTag(mc::kSpiritTargetTag);
  Text* remain = W::Fitted(W::At("spiritRemainTime", row, {0.5f, 0.5f}, {-212, -56}, {150, 34}), 24, 16, B::kMuted);
  remain->SetText("");
  ui.spiritRemainTime = remain;

  Text* revives = W::Chip(MenuLayer::kReviveChip, row, {0.5f, 0.5f}, {0, 0}, 208, "revive");
  auto* reviveSource = revives->transform()->parent()->gameObject()->AddComponent<CurrencyLabel>();
  reviveSource->source = CurrencyLabel::Source::ReviveTokens;
  reviveSource->label = revives;

  Text* coins = W::Chip(MenuLayer::kCoinChip, row, {0.5f, 0.5f}, {228, 0}, 208, "coin");
  coins->transform()->parent()->gameObject()->AddComponent<CurrencyLabel>()->label = coins;
}

GameObject* BuildPlay(UI& ui, Transform* layer) {
  Button* play = W::Pill(MenuLayer::kPlayButton, layer, {0.5f, 0}, {0, 330}, {420, 136}, B::kGreen, "PLAY", "play", &ui,
                         "GamePlay");
  play->gameObject()->AddComponent<ButtonPulse>();
  return play->gameObject();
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

void MenuLayer::Build(UI& ui, AudioSource* click) {
  CanvasScaler* scaler = UiKit::ScreenCanvas("MenuCanvas", kSortingOrder);
  RectTransform* layer = UiKit::Place("mainScence", scaler->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  BuildChips(ui, layer);
  BuildPlay(ui, layer);
  GameObject* group = BuildButtonGroup(ui, layer, click);
  layer->gameObject()->AddComponent<ShowOnEnable>()->targets = {group};
  MenuOffers::Build(layer);
  ui.mainScence = layer->gameObject();
}

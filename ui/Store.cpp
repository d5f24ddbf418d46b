/*
 * Runs the character shop on values held in PlayerPrefs: the coins, the selected character and one
 * ownership key per character. SelectPlayer stores the choice and sets the buttons and price to
 * match, and PurchaseCharacter then buys whatever choice is stored. Update copies the coin balance
 * to its label, so a purchase need not refresh it. The scene buttons click and then load a fixed
 * build index.
 */
#include "ui/Store.h"

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/UiShow.h"

using UiShow::SetLabel;
using UiShow::Show;

Store::Store() {
  RegisterOperation("PurchaseCharacter", &Store::PurchaseCharacter);
  RegisterOperation("Purchsepnl1", &Store::Purchsepnl1);
  RegisterOperation("backcross", &Store::backcross);
  RegisterOperation("Play", &Store::Play);
  RegisterOperation("Store1", &Store::Store1);
  RegisterOperation("Menu", &Store::Menu);
  RegisterOperation("BtnpressSound", &Store::BtnpressSound);
  RegisterOperation("RewardedCoins", &Store::RewardedCoins);
}

// Builds the key under which 1 means owned. Changing its form would lose the characters players
// already have.
std::string Store::OwnedKey(int character) { return std::string(PrefKeys::Char) + std::to_string(character); }

void Store::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("Player", Player, R);
  refs.Field("totalcoins", totalcoins, R);
  refs.Field("pricetxt", pricetxt, R);
  refs.Field("playbtn", playbtn, R);
  refs.Field("buybtn", buybtn, R);
  refs.Field("purchasepnl", purchasepnl, R);
  refs.Field("purchasetext", purchasetext, R);
}

void Store::Start() {
  // Created at run time, which is why DeclareReferences does not list it.
  source_ = gameObject()->AddComponent<AudioSource>();
  // Character 0 is owned from the start, so SelectPlayer offers it for play without a purchase.
  PlayerPrefs::SetInt(OwnedKey(0), 1);
  ShowOnly(PlayerPrefs::GetInt(PrefKeys::Player));
}

void Store::Update() {
  if (Text* label = totalcoins.get()) {
    std::string coins = std::to_string(PlayerPrefs::GetInt(PrefKeys::Coins));
    // Compared first so that the text is set only when the balance has changed.
    if (label->text() != coins) label->SetText(std::move(coins));
  }
}

int Store::PriceOf(int character) const {
  // An index outside the price list costs 0 rather than reading past the end.
  if (character < 0 || character >= static_cast<int>(price.size())) return 0;
  return price[static_cast<std::size_t>(character)];
}

void Store::ShowOnly(int character) {
  // A character outside the list matches no index, so every model is hidden.
  for (std::size_t i = 0; i < Player.size(); ++i) Show(Player[i], static_cast<int>(i) == character);
}

void Store::SelectPlayer(int playnum) {
  ShowOnly(playnum);
  // Stored before ownership is checked, because PurchaseCharacter learns from this key which
  // character to buy.
  PlayerPrefs::SetInt(PrefKeys::Player, playnum);
  if (PlayerPrefs::GetInt(OwnedKey(playnum)) == 1) {
    // Character 0 shows the "Free" text and no purchasetext; other owned characters show
    // purchasetext and an empty price.
    const bool free = playnum == 0;
    Show(purchasetext, !free);
    SetLabel(pricetxt, free ? LanguageLocalizationManager::TextOr("STORE_FREE", "Free") : "");
    Show(playbtn, true);
    Show(buybtn, false);
  } else {
    Show(purchasetext, false);
    Show(playbtn, false);
    Show(buybtn, true);
    SetLabel(pricetxt, std::to_string(PriceOf(playnum)));
  }
  BtnpressSound();
}

void Store::PurchaseCharacter() {
  const int selected = PlayerPrefs::GetInt(PrefKeys::Player);
  const int coins = PlayerPrefs::GetInt(PrefKeys::Coins);
  const int cost = PriceOf(selected);
  // An exact balance is enough: 100 coins against a cost of 100 leave 0. With too few coins only
  // the panel opens and nothing is stored.
  if (coins < cost) {
    Show(purchasepnl, true);
  } else {
    PlayerPrefs::SetInt(PrefKeys::Coins, Saturating::Sub(coins, cost));
    PlayerPrefs::SetInt(OwnedKey(selected), 1);
    Show(purchasetext, true);
    Show(playbtn, true);
    Show(buybtn, false);
    SetLabel(pricetxt, "");
  }
  BtnpressSound();
}

void Store::Purchsepnl1() {
  Show(purchasepnl, true);
  BtnpressSound();
}

void Store::backcross() {
  Show(purchasepnl, false);
  BtnpressSound();
}

// The click is requested before the load, while this scene's audio source still exists.
void Store::LoadAfterClick(int buildIndex) {
  BtnpressSound();
  SceneManager::LoadScene(buildIndex);
}

void Store::Play() { LoadAfterClick(3); }

void Store::Store1() { LoadAfterClick(2); }

void Store::Menu() { LoadAfterClick(1); }

void Store::BtnpressSound() {
  AudioSource* source = source_.get();
  if (!source) return;
  // The clip is loaded on the first press and kept. If the load gives nothing, the next press
  // tries again, but the warning is logged only once.
  if (!clip_) {
    clip_ = AudioClip::Load(kButtonSound);
    if (!clip_ || clip_->loadState() != AudioClip::LoadState::Loaded)
      Debug::LogWarningOnce("Store.buttonsound",
                            std::string("Store: the button sound ") + kButtonSound + " is missing");
  }
  // The volume is stored as an integer, hence the cast. soundsOn is not consulted here, unlike in
  // the menu's Click.
  source->PlayOneShot(clip_, static_cast<float>(PlayerPrefs::GetInt(PrefKeys::SoundVolume)));
}

void Store::RewardedCoins() {}

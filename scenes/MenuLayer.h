#pragma once

#include "scenes/GameHud.h"

class AudioSource;
class UI;
class mc;

// The main-menu layer of the game scene (the UI's mainScence), shown while
// the round waits: the currency chips (each opens the resource panel on its
// type), the best score, the pulsing Play button that is the start gate
// "mainstart", the button group MM (settings gear, gift shop, skins, hell
// mode), whose gear swaps the sound and vibration switches in for the shop
// and skin buttons, and the menu's offers (MenuOffers: the login calendar and
// the revive offer). It also puts the spirit refill timer on the UI's object.
class MenuLayer final {
 public:
  static constexpr int kSortingOrder = 3;
  // Object names the tests look up.
  static constexpr const char* kPlayButton = "mainstart";
  static constexpr const char* kSoundToggle = "SoundToggle";
  static constexpr const char* kVibrateToggle = "VibrateToggle";
  static constexpr const char* kReviveChip = "ReviveChip";
  static constexpr const char* kCoinChip = "CoinChip";
  // The best-score chip's middle below the screen's middle: 16 under the in-game layer's stage caption,
  // never over it, on every screen height (both hang from the middle).
  static constexpr float kBestChipHeight = 64;
  static constexpr float kBestChipY = GameHud::kCaptionY - GameHud::kCaptionHeight / 2 - 16 - kBestChipHeight / 2;
  static constexpr const char* kSpiritChip = "SpiritChip";
  // Length of the start gate's clip "MainCameraTap".
  static constexpr float kStartClipSeconds = 0.4f;

  // Builds the layer and hands its references to the UI controller and the
  // best-score chip to the ball controller; click is the switches' sound.
  static void Build(UI& ui, mc& ball, AudioSource* click);
};

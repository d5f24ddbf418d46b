#pragma once

class AudioSource;
class UI;

// The main-menu layer of the game scene (the UI's mainScence), shown while
// the round waits: the currency chips, the pulsing Play
// button and the button group MM (settings gear, gift shop, skins, hell
// mode), whose gear swaps the sound and vibration switches in for the shop
// and skin buttons, and the menu's offers (MenuOffers: the login calendar
// and the revive offer).
class MenuLayer final {
 public:
  static constexpr int kSortingOrder = 3;
  // Object names the tests look up.
  static constexpr const char* kPlayButton = "PlayButton";
  static constexpr const char* kSoundToggle = "SoundToggle";
  static constexpr const char* kVibrateToggle = "VibrateToggle";
  static constexpr const char* kReviveChip = "ReviveChip";
  static constexpr const char* kCoinChip = "CoinChip";

  // Builds the layer and hands its references to the UI controller; click is the switches' sound.
  static void Build(UI& ui, AudioSource* click);
};

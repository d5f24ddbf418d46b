#pragma once

class AudioSource;
class UI;

// The main-menu layer of the game scene (the UI's mainScence), shown while
// the round waits: the currency chips (each opens the resource panel on its
// type), the pulsing Play button that is the start gate "mainstart", and the
// button group MM (settings gear, gift shop, skins, hell mode), whose gear
// swaps the sound and vibration switches in for the shop and skin buttons.
// It also puts the spirit refill timer on the UI's object.
class MenuLayer final {
 public:
  static constexpr int kSortingOrder = 3;
  // Object names the tests look up.
  static constexpr const char* kPlayButton = "mainstart";
  static constexpr const char* kSoundToggle = "SoundToggle";
  static constexpr const char* kVibrateToggle = "VibrateToggle";
  static constexpr const char* kReviveChip = "ReviveChip";
  static constexpr const char* kCoinChip = "CoinChip";
  static constexpr const char* kSpiritChip = "SpiritChip";
  // Length of the start gate's clip "MainCameraTap".
  static constexpr float kStartClipSeconds = 0.4f;

  // Builds the layer and hands its references to the UI controller; click is the switches' sound.
  static void Build(UI& ui, AudioSource* click);
};

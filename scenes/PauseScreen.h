#pragma once

class AudioSource;
class GameManager;
class UI;
class mc;

// The pause screen (the ball controller's pausePanel: "Paused", Resume,
// Restart, the sound and vibration switches, a settings button and the way
// home) and the settings box it opens (the UI's settingBox: title, the two
// switches, close).
class PauseScreen final {
 public:
  static constexpr int kSortingOrder = 4;
  static constexpr int kSettingsSortingOrder = 15;
  // Object names the tests look up.
  static constexpr const char* kResumeButton = "ResumeButton";
  static constexpr const char* kRestartButton = "RestartButton";
  static constexpr const char* kSettingsButton = "SettingsButton";
  static constexpr const char* kHomeButton = "HomeButton";
  static constexpr const char* kCloseButton = "Close";

  // Builds both screens hidden; click is the switches' sound, exit the game scene's way home.
  static void Build(UI& ui, mc& ball, AudioSource* click, GameManager& exit);
};

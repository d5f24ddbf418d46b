#pragma once

// Scene 1, the home menu: the game's name over the turning tower, Play, the
// store, the links (rate, share, the maker's other games), the quit and
// settings buttons, the daily gift box; the settings panel with the sound, vibration and music
// switches and the privacy policy; the quit dialog; the loading overlay that
// Play shows while the song list and the next scene wait.
class HomeScene final {
 public:
  static constexpr const char* kRootName = "MenuCanvas";
  // Object names the tests and the bot look up.
  static constexpr const char* kMainMenu = "mainMenu";
  static constexpr const char* kSettingPanel = "settingPanel";
  static constexpr const char* kQuitPanel = "quitPanel";
  static constexpr const char* kLoadingOverlay = "Looading";
  static constexpr const char* kGiftBox = "gift_Box";
  static constexpr const char* kRewardPanel = "reward_Panel";
  static void Build();
};

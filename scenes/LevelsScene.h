#pragma once

// Scene 3, the level chooser: a page of 30 level buttons (locked ones under
// a lock) with arrows to the pages before and after, the home button, the
// coin video, and the player's skins beside the levels, where a skin the
// player owns can be put on before the next level.
class LevelsScene final {
 public:
  static constexpr const char* kRootName = "LevelsCanvas";
  // Object names the tests and the bot look up.
  static constexpr const char* kLevelPanel = "levelPanel";
  static constexpr const char* kLoadingScreen = "loadingScreen";
  static constexpr const char* kSkinShelf = "SkinShelf";
  static void Build();
};

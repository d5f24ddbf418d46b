#pragma once

// The game scene (build index 4): the game camera with the theme scenery
// behind the tower, the "colorScheme" object, the tower root carrying Base
// with its first platform and templates, the column parent "mainBranch" and
// the UI controller with its layers: the in-game bars, the main menu, the
// pause screen and settings box, the outcome screens and the message box.
// The tower itself is built when play starts.
class GameScene final {
 public:
  // The first platform's height; the first layer sits one spacing below it.
  static constexpr float kFirstPlatformY = 0;
  static constexpr float kFirstLayerY = -15;
  static void Build();
};

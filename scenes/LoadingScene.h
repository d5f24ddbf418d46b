#pragma once

// Scene 0, start-up: the game's name over the turning tower, a loading bar
// that fills until the home menu comes, and after 3 seconds the scene's own
// ad panel over the foot of the screen.
class LoadingScene final {
 public:
  static constexpr const char* kRootName = "LoadingCanvas";
  static constexpr const char* kAdPanel = "AdPanel";
  static void Build();
};

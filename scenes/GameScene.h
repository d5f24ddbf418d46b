#pragma once
#include <functional>

class GameObject;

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
  // The game camera's vertical field of view and downward tilt, in degrees.
  static constexpr float kCameraFieldOfView = 60;
  static constexpr float kCameraTilt = 35.7f;
  // The depth the camera follows at (MainCamera keeps it there).
  static constexpr float kCameraZ = -50;
  static void Build();
  // The scene's sun, warm and high to the front left; render tests light their towers with it too.
  static GameObject* CreateSun();
  // What the application puts on top of the game (the bot of --autoplay) is added
  // through this hook at the end of Build, after the UI, so it updates last as before.
  // An empty hook adds nothing.
  static void SetBuildHook(std::function<void()> hook) { buildHook_ = std::move(hook); }

 private:
  static inline std::function<void()> buildHook_;
};

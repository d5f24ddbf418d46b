#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The --autoplay bot's hands outside the game: it goes from the start-up
// scene to a level the way a player does, tapping each button where it
// stands on screen. It waits out the loading screen; at home it presses
// Play; over the song list it skips; in the store it presses Play; in the
// level chooser it chooses the furthest level open. In the game scene it
// only skips a song list left open; the game bot plays the level.
class MenuWalker : public ComponentOf<MenuWalker> {
 public:
  // Name of the walker's object in each scene.
  static constexpr const char* kObjectName = "MenuWalker";
  // Real seconds a button must have been on screen before the walker taps it,
  // and before one still there after a tap is tapped again.
  static constexpr float kButtonDelay = 0.6f;
  static constexpr float kButtonRetry = 5.0f;

  // Every scene loaded from now on gets a walker.
  static void Install();
  // Scenes loaded from now on go without it.
  static void Uninstall();

  void Update() override;
  void OnDisable() override;

  // The button the walker would tap now, if any.
  static GameObject* NextButton();

 private:
  Ref<GameObject> button_;
  float shownFor_ = 0;
  bool fingerDown_ = false;
  long pressFrame_ = 0;
};

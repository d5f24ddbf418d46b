#pragma once
#include "platform/core/GameObject.h"

// Two generic buttons' operations: StartGame goes on to the scene with the
// next build index, Settings and Quit only click. The click is the one of
// Sound's instance; without a live one there is none.
class PlayGame : public ComponentOf<PlayGame> {
 public:
  PlayGame();
  void StartGame();
  void Settings();
  void Quit();

 private:
  static void Click();
};

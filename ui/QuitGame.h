#pragma once
#include "platform/core/GameObject.h"

// A button that ends the game.
class QuitGame : public ComponentOf<QuitGame> {
 public:
  QuitGame();
  void Quit();
};

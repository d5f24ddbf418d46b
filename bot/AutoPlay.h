#pragma once
#include "platform/core/GameObject.h"

// The built-in bot of --autoplay. It starts the level through the menu's
// start gate once every component of the game scene has started, as the
// player's Play button does; a level that the scene start already began
// (after a won level) is left alone.
class AutoPlay : public ComponentOf<AutoPlay> {
 public:
  // The bot aims the ball at a hazard instead of a gap, so a run shows the fail path.
  static inline bool seekHazard = false;

  // Every later build of the game scene gets the bot ("AutoPlay" with AutoPlay and AutoPlayer), and every
  // later scene the walker that presses through the menus to a level (MenuWalker).
  static void Install();
  // Scenes go without the bot again, and it seeks no hazard.
  static void Uninstall();

  void Update() override;

 private:
  bool started = false;
};

#pragma once
#include "platform/core/GameObject.h"

// The built-in bot of --autoplay. For now it starts the level through the
// UI's play action once every component of the game scene has started, as
// the player's start button would; a level that the scene start already
// began (after a won level) is left alone.
class AutoPlay : public ComponentOf<AutoPlay> {
 public:
  // Set from the command line before the game scene loads.
  static inline bool enabled = false;
  // The bot aims the ball at a hazard instead of a gap, so a run shows the fail path.
  static inline bool seekHazard = false;

  void Update() override;

 private:
  bool started = false;
};

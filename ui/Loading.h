#pragma once
#include "platform/core/GameObject.h"

// The loading screen of the start-up scene. Its class-wide stage number and
// next-stage flag outlive scene loads: the game scene reads them at start.
class Loading : public ComponentOf<Loading> {
 public:
  // The selected stage (0-based); --level sets it before the first scene.
  static inline int stageNo = 0;
  // Set by the win flow so the next game scene shows its banner.
  static inline bool nextStagebool = false;

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState() {
    stageNo = 0;
    nextStagebool = false;
  }
};

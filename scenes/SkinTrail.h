#pragma once
#include "platform/core/Component.h"

// On a trail that the ball switches on and off in place: the particles it
// left in the world are dropped when it is switched off, so switching it on
// again further down the tower does not show a stale streak up where it was.
class SkinTrail : public ComponentOf<SkinTrail> {
 public:
  void OnDisable() override;
};

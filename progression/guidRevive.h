#pragma once
#include "platform/core/GameObject.h"

// The first-revive guide's button: a revive by video, offered once to a
// player who has not used the guide yet. Pressing it asks for the video,
// puts the guide away (the button's parent) and remembers the guide as used.
class guidRevive : public ComponentOf<guidRevive> {
 public:
  guidRevive();
  void OnClick();
};

#pragma once
#include "platform/core/GameObject.h"

// The character store of scene 2. Only its class-wide request flag is here:
// the level chooser's back key sets it, and the store closes the song list
// when it next runs.
class ChStore : public ComponentOf<ChStore> {
 public:
  // Request to close the song list once the store scene runs.
  static inline bool chClose = false;
};

#pragma once
#include "platform/core/Component.h"

// Stands in for a menu scene whose screens are not built yet: it moves the
// player on to another scene on its first frame, so no path through the
// build list (start-up, the store button, a back key) ends on an empty screen.
class SceneForwarder final : public ComponentOf<SceneForwarder> {
 public:
  // Build index of the scene to go on to.
  int target = 4;

  void Start() override;
};

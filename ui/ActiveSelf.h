#pragma once
#include "platform/core/Component.h"

// A button target that shows its own object.
class ActiveSelf : public ComponentOf<ActiveSelf> {
 public:
  ActiveSelf();
  // Shows its own object.
  void OnClick();
};

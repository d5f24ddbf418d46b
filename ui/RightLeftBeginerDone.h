#pragma once
#include "platform/core/Component.h"

// The first-play hint (drag left and right): the first touch or click hides
// it and stores "isFirstPlay", so it is not shown again.
class RightLeftBeginerDone : public ComponentOf<RightLeftBeginerDone> {
 public:
  RightLeftBeginerDone();
  void Update() override;
  // Hides the hint and stores "isFirstPlay" = 0.
  void OnClick();
};

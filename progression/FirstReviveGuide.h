#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class FirstReviveInit;

// On the fail screen: each time the screen shows, it puts up the first-revive
// guide when the failure came past kFromPercent of a normal level, before any
// revive of this attempt, while the guide has never been used
// ("PlayerFirst80PerDie" 0). Hell stages never get it: a video revive is
// ignored there.
class FirstReviveGuide : public ComponentOf<FirstReviveGuide> {
 public:
  static constexpr float kFromPercent = 80;

  // The guide (its button's parent) and the filler of its labels.
  Ref<GameObject> guide;
  Ref<FirstReviveInit> init;

  FirstReviveGuide();
  void OnEnable() override;
  void DeclareReferences(References& refs) override;

  // Whether a failure at that share of the level (0 to 100) gets the guide now.
  static bool Shows(float percent);
  // The guide's decline control: puts it away, unused.
  void Close();
};

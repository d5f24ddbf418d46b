#pragma once

// The reward-icon pop-ups of the pumpkin rewards (NewAddNanGuaReward) on a
// canvas of their own over the play screen: each rises from above the middle
// of the screen and swells for 0.9 s, then hides. Its seven icons are the atlas's
// boost, flash, spirit, revive, frank, firework and vampire.
class RewardPopupContent final {
 public:
  static constexpr const char* kObjectName = "NanGuaRewards";
  // Above the HUD and the menu, under the outcome screens.
  static constexpr int kSortingOrder = 5;
  static void Build();
};

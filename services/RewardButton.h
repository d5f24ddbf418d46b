#pragma once
#include "platform/core/GameObject.h"

// The amount label of a reward offer's button: its second child's label reads "+" and the count.
class RewardButton : public ComponentOf<RewardButton> {
 public:
  int rewardCount = 5;

  RewardButton();
  void Start() override;
  // Hooks of the button with no effect: the offer pays through the ad facade.
  void AddReward() {}
  void ShowRewardVideo() {}
};

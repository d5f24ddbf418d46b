/*
 * Writes the reward count into the button's label once, at start, and registers its two hooks by
 * name.
 */
#include "services/RewardButton.h"

#include <string>

#include "platform/ui/Text.h"
#include "services/Debug.h"

RewardButton::RewardButton() {
  RegisterOperation("AddReward", &RewardButton::AddReward);
  RegisterOperation("ShowRewardVideo", &RewardButton::ShowRewardVideo);
}

void RewardButton::Start() {
  // With fewer than two children there is no second to ask for, so label stays null and the
  // warning follows.
  Transform* second = transform()->childCount() > 1 ? transform()->GetChild(1) : nullptr;
  Text* label = second ? second->gameObject()->GetComponent<Text>() : nullptr;
  if (!label) {
    Debug::LogWarningOnce("RewardButton.no-label",
                          "RewardButton: " + gameObject()->name() + " has no label on its second child");
    return;
  }
  label->SetText("+" + std::to_string(rewardCount));
}

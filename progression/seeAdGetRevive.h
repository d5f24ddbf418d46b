#pragma once
#include "platform/core/GameObject.h"

// The menu offer's button: watch a video for revive tokens. Pressed with
// time registration it notes the moment, which keeps the offer away for an
// hour, and opens the ad box for an ad of type 4 (type 3 without). What the
// video pays is the ad box's business, not this button's.
class seeAdGetRevive : public ComponentOf<seeAdGetRevive> {
 public:
  // Ad-box types of the two presses.
  static constexpr int kTypeWithTime = 4;
  static constexpr int kTypeWithoutTime = 3;

  // Scene value: whether the button's press registers the time.
  bool bRegisterTime = true;

  seeAdGetRevive();

  // Forwards to startADS.
  void onClick(bool registerTime);
  void startADS(bool registerTime);
  // Stores the current local time under "LoginSeeAdGetReward_Time".
  static void RegisterTime();

 private:
  void onClickControl() { onClick(bRegisterTime); }
};

#pragma once
#include "platform/core/GameObject.h"

// Looks at the waiting reminders once a second of real time while the game
// runs, paused or not.
class ReminderPoll : public ComponentOf<ReminderPoll> {
 public:
  void Update() override;

 private:
  float waited_ = 0;
};

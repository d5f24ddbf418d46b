/*
 * Adds up unscaled frame time and delivers the due reminders whenever a full poll interval has
 * passed.
 */
#include "platform/device/ReminderPoll.h"

#include "platform/core/Time.h"
#include "platform/device/DesktopNotifications.h"

void ReminderPoll::Update() {
  waited_ += Time::unscaledDeltaTime();
  if (waited_ < DesktopNotifications::kPollSeconds) return;
  waited_ = 0;
  DesktopNotifications::DeliverDue();
}

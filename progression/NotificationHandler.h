#pragma once
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

class Text;

// The daily gift box of the home menu: the button opens once every 24 hours
// of real time, counted from "timeSet", and adds a random 25, 50 or 75 coins
// to "TotalCash"; the reward panel then shows for three seconds. While the
// box is shut the button counts down. Three reminders wait for 24, 48 and 72
// hours after the last opening.
class NotificationHandler : public ComponentOf<NotificationHandler> {
 public:
  // Hours between two openings.
  static constexpr double kHours = 24;
  // Seconds the reward panel shows.
  static constexpr float kPanelSeconds = 3;
  // Hours from now of the three reminders.
  static constexpr double kReminderHours[3] = {24, 48, 72};
  // The reminders' accent colour.
  static constexpr Color kReminderAccent{1, 0.3f, 0.15f, 1};
  // The English texts; the localization table holds them under these keys.
  static constexpr const char* kReadyKey = "GIFTBOX_READY";
  static constexpr const char* kReadyText = "Click To Get Reward";
  static constexpr const char* kReminderTitleKey = "GIFTBOX_REMINDER_TITLE";
  static constexpr const char* kReminderTitle = "Get Reward";
  static constexpr const char* kReminderTextKey = "GIFTBOX_REMINDER_TEXT";
  static constexpr const char* kReminderText = "Hurry Up! Your reward is waiting for you.";
  // "You Got {0} Coins" under "GIFTBOX_GOT"; XXX stands for the amount.
  static constexpr const char* kGotKey = "GIFTBOX_GOT";
  static constexpr const char* kGotText = "You Got XXX Coins";

  // The gift button; its Button is made interactive or not.
  Ref<GameObject> gift_Box;
  Ref<GameObject> reward_Panel;
  Ref<GameObject> menu;
  Ref<Text> coins_Text;
  Ref<Text> box_Timer_Text;

  // The last opening (or the first start), local time.
  DateTime oldDate;
  // Seconds from the last opening to now, as of the last time test.
  double timeGap = 0;

  NotificationHandler();
  void Start() override;
  void FixedUpdate() override;
  void DeclareReferences(References& refs) override;

  bool IsTimeCompleted();
  void GetReward();
  // The coin draw: 25, 50 or 75 into "TotalCash" and the matching text.
  void GiveRewardHere();
  void SendNotification();
  void DeAct();
  void DoStopHere();

  // The button's label for a gap of whole seconds under 24 hours: "23H:59M:59S" for 0.
  static std::string Countdown(long long gapSeconds);

 private:
  void SetInteractable(bool on);
  void StoreNow();
  // The last opening as UTC: the hours are counted in UTC.
  DateTime oldDateUtc_;
};

/*
 * Runs a box that pays coins once 24 hours have passed since its last opening. Start restores that
 * opening from the preferences or begins a fresh wait, and each fixed step then tests the elapsed
 * time and updates the button and its label. GetReward restarts the wait and pays at once; DeAct,
 * three seconds later, brings the menu back and schedules the reminders.
 */
#include "progression/NotificationHandler.h"

#include <optional>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/LocalNotifications.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/BinaryDateTime.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"

NotificationHandler::NotificationHandler() {
  RegisterOperation("GetReward", &NotificationHandler::GetReward);
  RegisterOperation("DeAct", &NotificationHandler::DeAct);
  RegisterOperation("DoStopHere", &NotificationHandler::DoStopHere);
}

void NotificationHandler::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  // The box works without its button (the fixed step then rests).
  refs.Field("gift_Box", gift_Box, References::kOptional);
  refs.Field("reward_Panel", reward_Panel, R);
  refs.Field("menu", menu, R);
  refs.Field("coins_Text", coins_Text, R);
  refs.Field("box_Timer_Text", box_Timer_Text, R);
}

void NotificationHandler::Start() {
  Time::SetTimeScale(1);
  std::optional<DateTime> stored;
  if (PlayerPrefs::HasKey(PrefKeys::timeSet)) {
    const std::string text = PlayerPrefs::GetString(PrefKeys::timeSet);
    stored = BinaryDateTime::DecodeUtc(text);
    // A stored opening in the future would make the gap negative and keep the box shut until the
    // clock caught up, so it is dropped like unreadable text.
    if (!stored || *stored > Clock::UtcNow()) {
      Debug::LogWarningOnce("NotificationHandler.timeSet." + text,
                            "[NotificationHandler] stored \"timeSet\" " + text +
                                (stored ? " lies in the future" : " does not read back") + "; the box starts afresh");
      stored.reset();
    }
  }
  if (!stored) {
    SetInteractable(false);
    StoreNow();
    SendNotification();
    return;
  }
  oldDateUtc_ = *stored;
  oldDate = stored->AddSeconds(Clock::UtcOffsetSeconds());
  SetInteractable(IsTimeCompleted());
}

// Refreshes timeGap as well as testing it, so FixedUpdate has to call it before writing the
// countdown. A gap of 86400 seconds gives exactly 24.0 and counts as completed.
bool NotificationHandler::IsTimeCompleted() {
  timeGap = Clock::UtcNow().ElapsedSeconds(oldDateUtc_);
  return timeGap / 3600.0 >= kHours;
}

void NotificationHandler::FixedUpdate() {
  if (!gift_Box) return;
  const bool ready = IsTimeCompleted();
  SetInteractable(ready);
  if (!box_Timer_Text) return;
  if (ready) {
    box_Timer_Text->SetText(LanguageLocalizationManager::TextOr(kReadyKey, kReadyText));
    return;
  }
  box_Timer_Text->gameObject()->SetActive(true);
  box_Timer_Text->SetText(Countdown(static_cast<long long>(timeGap)));
}

// Takes each part from its highest value: a gap of 3661 seconds splits into 1, 1 and 1, which
// gives "22H:58M:58S".
std::string NotificationHandler::Countdown(long long gapSeconds) {
  // A clock set back after Start makes the gap negative; the label then stays at "23H:59M:59S".
  if (gapSeconds < 0) gapSeconds = 0;
  const long long hours = (gapSeconds / 3600) % 24;
  const long long minutes = (gapSeconds / 60) % 60;
  const long long seconds = gapSeconds % 60;
  return std::to_string(23 - hours) + "H:" + std::to_string(59 - minutes) + "M:" + std::to_string(59 - seconds) + "S";
}

void NotificationHandler::GetReward() {
  // With the opening moved to now, the next fixed step measures a gap near zero and keeps the
  // button shut.
  StoreNow();
  SetInteractable(false);
  DoStopHere();
  if (reward_Panel) reward_Panel->SetActive(true);
  if (menu) menu->SetActive(false);
  LocalNotifications::Instance().CancelAll();
  // DeAct sets the cancelled reminders again, so their hours count from the closing of the panel,
  // not from the press.
  Invoke("DeAct", kPanelSeconds);
  GiveRewardHere();
}

void NotificationHandler::GiveRewardHere() {
  // A draw of 1 pays 25, 2 pays 50 and anything else 75; with 100 stored, a 2 leaves 150.
  const int r = Random::Range(1, 4);
  const int amount = r == 1 ? 25 : r == 2 ? 50 : 75;
  PlayerPrefs::SetInt(PrefKeys::TotalCash, PlayerPrefs::GetInt(PrefKeys::TotalCash) + amount);
  PlayerPrefs::Save();
  if (coins_Text) coins_Text->SetText(LanguageLocalizationManager::TextOr(kGotKey, kGotText, std::to_string(amount)));
}

void NotificationHandler::SendNotification() {
  // Whatever was left from an earlier set goes first, so one set of three waits at most.
  LocalNotifications& service = LocalNotifications::Instance();
  service.CancelAll();
  const std::string title = LanguageLocalizationManager::TextOr(kReminderTitleKey, kReminderTitle);
  const std::string text = LanguageLocalizationManager::TextOr(kReminderTextKey, kReminderText);
  for (double hours : kReminderHours) service.SendNotification(hours * 3600, title, text, kReminderAccent);
}

void NotificationHandler::DeAct() {
  if (reward_Panel) reward_Panel->SetActive(false);
  if (menu) menu->SetActive(true);
  SendNotification();
}

void NotificationHandler::DoStopHere() {
  if (gift_Box) gift_Box->transform()->SetLocalRotation({1, 0, 0, 0});
}

void NotificationHandler::SetInteractable(bool on) {
  if (!gift_Box) return;
  if (auto* button = gift_Box->GetComponent<Button>()) button->SetInteractable(on);
}

// Keeps the UTC moment, the local one and the stored text in step. The text is made from local
// time and its offset, and Start decodes it back to UTC.
void NotificationHandler::StoreNow() {
  oldDateUtc_ = Clock::UtcNow();
  oldDate = Clock::Now();
  PlayerPrefs::SetString(PrefKeys::timeSet, BinaryDateTime::Encode(oldDate, Clock::UtcOffsetSeconds()));
  PlayerPrefs::Save();
}

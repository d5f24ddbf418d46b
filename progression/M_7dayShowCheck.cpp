/*
 * Pays the daily reward when the stored stamp is not today's, and opens the calendar panel only
 * after a payment. Grant first copies the stored values into Base, so those are current even when
 * nothing is paid. On a new day it stores the count and stamp, then adds the spirit and tokens.
 */
#include "progression/M_7dayShowCheck.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "core/SavedDataCodec.h"
#include "platform/core/Clock.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/Activity7dayPanel.h"
#include "services/Debug.h"
#include "tower/Base.h"

void M_7dayShowCheck::DeclareReferences(References& refs) { refs.Field("calendar", calendar, References::kOptional); }

void M_7dayShowCheck::Awake() {
  if (!Grant()) return;
  if (Activity7dayPanel* panel = calendar.get()) panel->Open();
}

bool M_7dayShowCheck::Grant() {
  Base::rewardsTimes = PlayerPrefs::GetInt(PrefKeys::rewardsTimes);
  Base::lastrewards = PlayerPrefs::GetString(PrefKeys::lastrewards);
  Base::rewardsGot = PlayerPrefs::GetInt(PrefKeys::rewardsGot);
  if (Base::rewardsTimes < 0) {
    Debug::LogWarningOnce("M_7dayShowCheck.negative", "M_7dayShowCheck: stored \"rewardsTimes\" is " +
                                                          std::to_string(Base::rewardsTimes) + "; it counts as 0");
    Base::rewardsTimes = 0;
  }

  const DateTime now = Clock::Now();
  const auto last = SavedDataCodec::Split(Base::lastrewards, '#');
  // The parts are compared as text without leading zeros, so a stamp starting 2024#5#3 matches any
  // hour of 3 May 2024. A text with fewer than five parts, such as an empty one, counts as another
  // day and pays.
  if (last.size() >= 5 && last[0] == std::to_string(now.Year()) && last[1] == std::to_string(now.Month()) &&
      last[2] == std::to_string(now.Day()))
    return false;

  PlayerPrefs::SetInt(PrefKeys::FailCount, 0);
  PlayerPrefs::SetInt(PrefKeys::ReviveCount, 0);
  Base::rewardsTimes = Saturating::Add(Base::rewardsTimes, 1);
  PlayerPrefs::SetInt(PrefKeys::rewardsTimes, Base::rewardsTimes);
  Base::lastrewards = SavedDataCodec::DateStamp(now);
  PlayerPrefs::SetString(PrefKeys::lastrewards, Base::lastrewards);
  Base::rewardsGot = 1;
  PlayerPrefs::SetInt(PrefKeys::rewardsGot, 1);
  Base::AddUserSprite(kDailySpirit, false);
  // The count was raised above, so 1 means no earlier grant was counted; a negative stored count,
  // reset to 0, also arrives here.
  if (Base::rewardsTimes == 1) Base::AddRiviveMoney2(kFirstDayRevives);
  Debug::Log("M_7dayShowCheck: reward day " + std::to_string(Base::rewardsTimes) + " granted");
  return true;
}

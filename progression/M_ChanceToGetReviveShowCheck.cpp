/*
 * Shows the offer child at creation unless one of the five checks in HeldBack holds. They look at
 * two stored moments, the calendar, the token count and the stage number, and this component does
 * not repeat them later.
 */
#include "progression/M_ChanceToGetReviveShowCheck.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "progression/StoredMoment.h"
#include "services/Debug.h"
#include "ui/Loading.h"

void M_ChanceToGetReviveShowCheck::DeclareReferences(References& refs) {
  refs.Child("AnChanceToGetRevive", gameObject(), kOffer);
}

bool M_ChanceToGetReviveShowCheck::HeldBack() const {
  const DateTime now = Clock::Now();
  if (StoredMoment::WithinTheHour(PrefKeys::SevenDayUIOpenTime, now)) return true;
  // Reads the calendar's state at this moment, so a daily grant that opens it counts only if it
  // ran earlier.
  if (Transform* calendar = transform()->Find(kCalendar); calendar && calendar->gameObject()->activeSelf()) return true;
  if (StoredMoment::WithinTheHour(strLoginSeeAdGetReward, now)) return true;
  // 22 tokens still pass; 23 hold the offer back.
  if (PlayerPrefs::GetInt(PrefKeys::revivemoney) > kMaxTokensForOffer) return true;
  // With a configured level of 5, stageNo 4 is held back and stageNo 5 gets the offer.
  return Loading::stageNo + 1 <= Config::Variable(Config::ADForReviveLev);
}

void M_ChanceToGetReviveShowCheck::Awake() {
  if (HeldBack()) return;
  Transform* offer = transform()->Find(kOffer);
  if (!offer) {
    Debug::LogWarningOnce(
        "M_ChanceToGetReviveShowCheck.no-offer",
        "M_ChanceToGetReviveShowCheck: " + gameObject()->name() + " has no child \"" + kOffer + "\" to show");
    return;
  }
  offer->gameObject()->SetActive(true);
}

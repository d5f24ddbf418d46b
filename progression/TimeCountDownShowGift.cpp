/*
 * Counts the time an offer panel has been on screen, shows what is left in three labels and ends
 * the offer when the time runs out or a purchase is found. Awake restores the elapsed time, Update
 * advances it, and Store writes it back. Mark and ExeEvent leave their results in PlayerPrefs,
 * where OfferOpen reads the ended flag without needing an instance.
 */
#include "progression/TimeCountDownShowGift.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"

TimeCountDownShowGift::TimeCountDownShowGift() {
  RegisterOperation("ExeEvent", &TimeCountDownShowGift::ExeEvent);
  RegisterOperation("Close", &TimeCountDownShowGift::Close);
}

void TimeCountDownShowGift::Close() { gameObject()->SetActive(false); }

void TimeCountDownShowGift::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("_close", _close, R);
  refs.Field("timeLeft", timeLeft, R);
  refs.Field("timeLeft2", timeLeft2, R);
  refs.Field("timeLeft3", timeLeft3, R);
}

bool TimeCountDownShowGift::OfferOpen() {
  return PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow) == 1 && PlayerPrefs::GetInt(PrefKeys::GiftTimeOut) == 0;
}

std::string TimeCountDownShowGift::TimeSpan(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void TimeCountDownShowGift::Awake() {
  nTimePass = PlayerPrefs::GetFloat(PrefKeys::GiftTimePass, 0);
  // Matches the restored time, so Update does not write the same second back at once: 12.4 gives
  // 12, and the next write comes at 13.
  storedSecond_ = static_cast<int>(std::floor(nTimePass));
  // Update shows it again past kCloseAfter; with a restored time already beyond that, this happens
  // in the first frame.
  if (GameObject* close = _close.get()) close->SetActive(false);
}

void TimeCountDownShowGift::Store() {
  storedSecond_ = static_cast<int>(std::floor(nTimePass));
  PlayerPrefs::SetFloat(PrefKeys::GiftTimePass, nTimePass);
}

void TimeCountDownShowGift::Mark(std::string_view key) {
  // The key works as a latch: once it is 1, later frames leave GiftShowFlag alone, even if it has
  // been cleared elsewhere in the meantime.
  if (PlayerPrefs::GetInt(key, 0) != 0) return;
  PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 1);
  PlayerPrefs::SetInt(key, 1);
}

void TimeCountDownShowGift::ShowTime(const std::string& text) {
  for (const Ref<Text>* label : {&timeLeft, &timeLeft2, &timeLeft3})
    if (Text* t = label->get()) t->SetText(text);
}

// Every store is a commit to disk: the time is stored when its whole second
// changes, and when the panel hides or the game pauses, not every frame.
void TimeCountDownShowGift::Update() {
  nTimePass += Time::deltaTime();
  if (static_cast<int>(std::floor(nTimePass)) != storedSecond_) Store();
  if (GameObject* close = _close.get(); close && nTimePass > kCloseAfter && !close->activeSelf())
    close->SetActive(true);
  // The two ranges exclude each other, so a time already past fLimit2 sets only the second mark,
  // and from fLimit on neither is set.
  if (nTimePass > fLimit1 && nTimePass < fLimit2)
    Mark(PrefKeys::GiftTimeOut_300);
  else if (nTimePass >= fLimit2 && nTimePass < fLimit)
    Mark(PrefKeys::GiftTimeOut_600);
  bool bought = false;
  for (int row : kOfferRows) bought = bought || Base::shopDatas[row] > 0;
  // The cast drops the fraction: 0.5 seconds in, 899.5 becomes 899 and the labels read "00:14:59".
  if (nTimePass <= fLimit && !bought)
    ShowTime(TimeSpan(static_cast<int>(fLimit - nTimePass)));
  else
    ExeEvent();
}

void TimeCountDownShowGift::OnDisable() { Store(); }

void TimeCountDownShowGift::OnApplicationPause(bool paused) {
  if (paused) Store();
}

void TimeCountDownShowGift::ExeEvent() {
  ShowTime(LanguageLocalizationManager::TextOr("LAST_CHANCE", "The last chance"));
  gameObject()->SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 1);
  PlayerPrefs::SetInt(PrefKeys::GiftTimeOut, 1);
}

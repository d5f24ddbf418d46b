#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"
#include "ui/UIInternal.h"

using namespace UIInternal;

void UI::ShowReviveGuild(float) { _reviveMoneyCount = PlayerPrefs::GetInt(PrefKeys::ReviveCount, 0) + 1; }

// The first death's moment stays: later deaths leave it alone.
void UI::ShowRevive(float fPerCompelete) {
  ShowReviveGuild(fPerCompelete);
  if (PlayerPrefs::GetString(PrefKeys::LastDieTime, "null") == "null")
    PlayerPrefs::SetString(PrefKeys::LastDieTime, toString(Clock::Now()));
}

std::optional<DateTime> UI::toDataTime(std::string_view value) { return DateTime::Parse(value, kTimeFormat); }

std::string UI::toString(const DateTime& time) { return time.Format(kTimeFormat); }

void UI::Revive(GameObject*) {
  ClickSound();
  if (!AdsManager::Instance()->ShowRewardedVideoToRevive()) SayNoVideo();
}

void UI::ReviveAfterWatchingVideo() {
  Show(restartMenu2, false);
  if (mc* ball = mc::Instance()) ball->Revive();
}

// Paying is the condition of the revive. Reviving anyway with 0 or 1 tokens
// would give it away: spending two would make the count negative, which the
// currency setter refuses, so nothing would be spent and the token button
// would revive for free, without even the video. So with fewer than two the
// player is told so and stays on the fail screen.
void UI::Revivemoney(GameObject*) {
  ClickSound();
  if (Base::currentReverseMoney < kRevivePrice) {
    MessageBox(Localized("NOREVIVEMONEY", "Not enough revive tokens!"), "");
    return;
  }
  mc* ball = mc::Instance();
  if (!ball) {
    Debug::LogWarning("UI: Revivemoney without a ball controller in the scene; no tokens spent");
    return;
  }
  Base::AddRiviveMoney(kRevivePrice);
  ball->picMove("revivemoney");
  ball->Revive();
}

void UI::RewardPanelActivator() { Show(restartMenu2, false); }

void UI::ShowOnNoThanks() { AdsManager::Instance()->ShowInterstitail(); }

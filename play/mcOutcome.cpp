/*
 * Takes a run from its end to the next one. Fail freezes the ball and writes the records, and
 * Revive puts the ball back into the same run; Win saves the level reached and either offers a
 * newly unlocked skin or advances at once. The advance goes through NextLevelRoutine, which acts
 * only while NextProcess is set, and Win is what sets it. Restart and NextStage lead to a scene
 * load. startTime and _durTime together measure the play time across revives.
 */
#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "core/Saturating.h"
#include "core/SavedDataCodec.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Handheld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/InternalUtil.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

using namespace mcInternal;

namespace {
// Ratings are asked for at these restart counts only.
bool AsksForRating(int sessions) {
  for (int at : {5, 25, 100, 200, 500})
    if (sessions == at) return true;
  return false;
}
}  // namespace

// A kinematic body is no longer moved by gravity or collisions, so the ball stays where it failed
// or won until Revive releases it.
void mc::FreezeBall(bool frozen) {
  if (Rigidbody* body = body_.get()) body->SetIsKinematic(frozen);
}

// Ends the attempt as lost. Mode 0 keeps a best score, while the other modes keep a best
// percentage of the tower under their own mode number.
void mc::Fail() {
  ToDracula();
  Show(topBanner, false);
  Show(coinBtn, false);
  if (Base::GameMode == 0) Increment(PrefKeys::FailCount);
  stat = DEAD;
  UI* ui = UI::Instance();
  if (ui) {
    Show(ui->InfoBox, false);
    Show(ui->HelInfoBox, false);
  }
  // The combo ends here but score is kept, so a revived run goes on from the same total.
  scoreInRow = 0;
  isActive = false;
  FreezeBall(true);
  Show(restartMenu2, true);
  PlaySound(death);
  if (VibrateOn()) Handheld::Vibrate();
  transform()->SetLocalScale({2.3f, 1.7f, 2.3f});
  // The count is raised on restart, not here, so this sees the number of restarts before the
  // present attempt.
  if (AsksForRating(StoredSessionsCount()) && ui) ui->StartRateUs();
  Show(bestUI, false);

  Base* base = Base::Instance();
  const int n = base ? static_cast<int>(base->platforms.size()) : 0;
  int best = PlayerPrefs::GetInt(PrefKeys::bestScore);
  if (Base::GameMode == 0) {
    // Strictly less: equalling the old best is not a new record.
    if (best < score) {
      if (newRecord) newRecord->gameObject()->SetActive(true);
      PlayerPrefs::SetInt(PrefKeys::bestScore, score);
      best = score;
    }
    SetLabel(nowScore, std::to_string(score));
    SetLabel(bestScore, std::to_string(best));
    // At index 5 of 21 platforms this is 5 * 100 / 20 = 25. A tower of one platform or none gives
    // 0 instead of dividing by zero.
    if (ui) ui->ShowRevive(n > 1 ? static_cast<float>(currentPlayformId) * 100.0f / static_cast<float>(n - 1) : 0.0f);
  } else {
    // Whole percent, rounded down: index 7 of 31 entries gives 700 / 30 = 23.
    const int p = HellPercent(currentPlayformId, n);
    int b = Base::getHellData(Base::GameMode);
    if (b < p) {
      if (newRecord) newRecord->gameObject()->SetActive(true);
      Base::setHellData(Base::GameMode, p);
      SetLabel(newRecord, LanguageLocalizationManager::TextOr("NEW_RECORD", "NEW_RECORD") + "\n" + std::to_string(p));
      b = p;
    }
    SetLabel(nowScore, std::to_string(p) + "%");
    SetLabel(bestScore, std::to_string(b) + "%");
    Show(restartADBTN, false);
  }
  PlayAnimatorState("die");
  if (ui && (stat == DEAD || stat == PLAYING)) Show(ui->gameScence, true);
  // Adds the stretch since startTime. Revive sets startTime anew, so the wait on the fail menu
  // stays out of the sum.
  _durTime += Clock::Now().ElapsedSeconds(startTime);
  ReportRun();
  RunOutcome::Report(RunOutcome::Result::Fail);
  // The attempt's records are written: a power cut from here on loses nothing of it.
  PlayerPrefs::Checkpoint();
}

// Brings a failed ball back, in mode 0 only. It undoes what Fail did to the scale, the body and
// the menus.
void mc::Revive() {
  if (Base::GameMode != 0) return;
  Show(topBanner, true);
  Show(coinBtn, true);
  Increment(PrefKeys::ReviveCount);
  if (UI* ui = UI::Instance()) Show(ui->InfoBox, true);
  ShowSlot(kReviveEffect, true);
  transform()->SetLocalScale(glm::vec3(1.816f));
  isActive = true;
  FreezeBall(false);
  Show(restartMenu2, false);
  Show(restartMenu, false);
  // One layer back, but not before the first: a fail at index 7 resumes at 6, and that lowered
  // index is what the tower's own Revive gets.
  currentPlayformId = std::max(0, currentPlayformId - 1);
  transform()->Translate({0, 20, 0});
  if (Base* base = Base::Instance()) base->Revive(currentPlayformId);
  PlayAnimatorState("stand");
  // The camera rises by the same 20 as the ball, so the distance between them is kept.
  if (GameObject* cam = GameObject::Find(MainCamera::kObjectName)) cam->transform()->Translate({0, 20, 0});
  startTime = Clock::Now();
  stat = PLAYING;
}

void mc::Win() {
  // The saved level only goes up: winning with stageNo 4 writes 5 if the saved value is 5 or less,
  // but a saved 9 is left as it is.
  if (PlayerPrefs::GetInt(PrefKeys::currentLevel) <= Loading::stageNo + 1)
    PlayerPrefs::SetInt(PrefKeys::currentLevel, Loading::stageNo + 1);
  stageCoins = Saturating::Add(stageCoins, 3);
  UI* ui = UI::Instance();
  if (ui) Show(ui->InfoBox, false);
  // Must be set before NextLevel can be called below, or the routine would return without
  // advancing.
  NextProcess = true;
  ToDracula();
  if (GameObject* banner = topBanner.get()) {
    banner->SetActive(true);
    if (Transform* first = banner->transform()->GetChild(kBannerPauseChild)) first->gameObject()->SetActive(false);
  }
  Show(coinBtn, true);
  PlaySound(openg);
  if (VibrateOn()) {
    InternalUtil::Instance().vibrate_start(20, 0, -1);
    Handheld::Vibrate();
  }
  Show(completeOne, true);
  ShowStageCoins();
  stat = EVENT;
  OnPlaySkinEffect(kFinishEffect, false);
  isActive = true;
  nextRewards = -1;
  FreezeBall(true);
  if (Base::GameMode == 0) {
    go2Next = true;
    // The skin is already marked as owned when this returns. With one, OfferUnlockedSkin sees to
    // the advance; without one, NextLevel is called below.
    const int skin = checkSkin();
    if (skin >= 0) OfferUnlockedSkin(skin);
    // Read after the offer, so a box opened by it counts and GiftShowFlag is left alone.
    const bool boxShown = ui && ui->messagebox && ui->messagebox->activeSelf();
    if (!boxShown && PlayerPrefs::GetInt(PrefKeys::GiftShowFlag) == 1) PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 0);
    if (skin < 0) NextLevel();
  } else {
    NextLevel();
  }
  AdsManager::Instance()->ShowInterstitail();
  ReportRun();
  RunOutcome::Report(RunOutcome::Result::Win);
  // After every write of the win (the level reached, the skin unlocked): see Fail.
  PlayerPrefs::Checkpoint();
}

// Unlocks the first skin in table order that is not owned and meets one of its three thresholds,
// and returns its id, or -1 for none. One call unlocks at most one skin; a further one is found by
// the next call.
int mc::checkSkin() {
  const CSV& table = Config::Instance().skindata();
  for (int row = 1; row <= table.length; ++row) {
    const int id = table.getIntOr(row, "skinid", -1);
    // The range check has to come before skinMaterial is indexed with the id.
    if (id < 0 || !Config::SkinIdInRange(table, row, id)) continue;
    if (Base::hasGotSkin(id)) continue;
    const int level = table.getIntOr(row, "level", 0);
    const int dig = table.getIntOr(row, "dig", 0);
    const int material = table.getIntOr(row, "material", 0);
    // A threshold of 0 is switched off, not met at once. A level of 5 is met at currentLevel 4,
    // since 5 <= 4 + 1.
    const bool unlocked = (level > 0 && level <= Base::currentLevel + 1) || (dig > 0 && dig <= Base::currentDepth) ||
                          (material > 0 && material <= Base::skinMaterial[static_cast<std::size_t>(id)]);
    if (unlocked) {
      Base::SetSkinData(id, true);
      return id;
    }
  }
  return -1;
}

// The level advances when the offer is answered, either way. A box that is
// already open would drop the offer with its answers, and the level would
// never advance: then the skin stays unlocked, unworn, and the level advances now.
void mc::OfferUnlockedSkin(int skin) {
  UI* ui = UI::Instance();
  if (!ui || !ui->messagebox || ui->messagebox->activeSelf()) {
    NextLevel();
    return;
  }
  // The answer may come after the ball is gone, so the lambda holds a Ref and looks it up again
  // instead of keeping this.
  const Ref<mc> self = this;
  auto answer = [self](bool wear, int id) {
    if (wear) Base::UISetSkin(id);
    if (mc* ball = self.get()) ball->NextLevel();
    if (UI* box = UI::Instance()) box->CloseMessageBox(0);
  };
  ui->MessageBoxYes_No(
      LanguageLocalizationManager::TextOr("GETSKIN", "New skin unlocked! Try it on?"), "",
      [answer, skin] { answer(true, skin); }, [answer, skin] { answer(false, skin); }, skin + 1);
}

void mc::NextLevel() { StartCoroutine(NextLevelRoutine()); }

// Clearing NextProcess first makes the advance happen once per win, however many times NextLevel
// or Next is called.
Routine mc::NextLevelRoutine() {
  if (!NextProcess) co_return;
  NextProcess = false;
  // Restart clears these too, except FailCount and GotPumpinCount, which therefore carry over
  // retries until a win.
  for (std::string_view key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                               PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount, PrefKeys::GotPumpinCount})
    PlayerPrefs::SetInt(key, 0);
  co_await WaitForSeconds{0.2};
  // The other modes have no level to advance; for them only the counters and the clock start over.
  if (Base::GameMode == 0) {
    Base::currentLevel += 1;
    Loading::stageNo += 1;
  }
  startTime = Clock::Now();
}

// Does nothing unless a win is still waiting for its advance.
void mc::Next() { NextLevel(); }

// Outside mode 0 this goes through Restart, which sets the mode back to 0 before the scene is
// loaded again.
void mc::NextStage() {
  Loading::nextStagebool = true;
  if (Base::GameMode != 0) {
    Restart();
    return;
  }
  SceneManager::LoadScene(std::string_view(SceneManager::GetActiveScene().name));
  if (Loading::stageNo != 6)
    if (UI* ui = UI::Instance()) ui->OpenNOADBox(0, nullptr);
}

void mc::Restart() {
  Debug::Log("OOOOOOOOOOOT " + SceneManager::GetActiveScene().name);
  // Read once, so the old attempt ends and the new one starts at the same moment.
  const DateTime now = Clock::Now();
  const double attempt = now.ElapsedSeconds(startTime);
  startTime = now;
  const double earlier = _durTime;
  if (Base::GameMode == 0) {
    for (std::string_view key : {PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                                 PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount})
      PlayerPrefs::SetInt(key, 0);
    if (Base::currentSpirit > 0) setPrefs("spirit", Config::Variable(Config::EnterUseSpirit));
  } else {
    stat = DEAD;
    Base::GameMode = 0;
  }
  // A quick retry is spared the box. The times count with their fractions: cut to whole seconds each, a 3.5 s
  // attempt would count as 3 and never open it.
  if (earlier + attempt > 3 && Config::Variable(Config::ProtectLevel) < L1())
    if (UI* ui = UI::Instance()) ui->OpenNOADBox(0, nullptr);
  StartCoroutine(AddMoneyRestartCoroutine());
}

// The stored count replaces the field when there is one; otherwise the field's own value stands.
int mc::StoredSessionsCount() {
  if (PlayerPrefs::HasKey(PrefKeys::sessionsCount)) sessionsCount = PlayerPrefs::GetInt(PrefKeys::sessionsCount);
  return sessionsCount;
}

// The count is saved and the score cleared before the wait, so both are settled when the scene
// loads 0.2 s later.
Routine mc::AddMoneyRestartCoroutine() {
  stat = WAITTING;
  sessionsCount = StoredSessionsCount() + 1;
  PlayerPrefs::SetInt(PrefKeys::sessionsCount, sessionsCount);
  score = 0;
  _durTime = 0;
  co_await WaitForSeconds{0.2};
  SceneManager::LoadScene(std::string_view(SceneManager::GetActiveScene().name));
  co_await NextFrame{};
}

// Takes back the step in stageNo that NextLevelRoutine made after the win, then loads the scene
// again.
void mc::RestartAtWin() {
  Loading::stageNo -= 1;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

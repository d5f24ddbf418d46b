/*
 * Drives the ball through a round. Update refreshes the labels, sets the body's drag, detects a
 * passed layer by comparing heights, switches the trails and publishes the run's figures;
 * LateUpdate turns bounce and hop requests into velocities. currentPlayformId, an index into
 * Base's platforms, ties these steps together: it selects the layer to compare with and feeds the
 * drag, the hell percentage and the reported progress. Awake registers callbacks with AdsManager,
 * and OnDestroy must take the same ones back.
 */
#include "play/mc.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/NetworkState.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/NewAddCoreText.h"
#include "play/mcInternal.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/PerformanceRecoder.h"
#include "tower/Base.h"
#include "tower/colorManager.h"
#include "ui/Loading.h"
#include "ui/UI.h"

using namespace mcInternal;

namespace {
// Clamps x to 0..1, so the result stays between a and b. Damping relies on this to hold its fall
// term at the end value however large dropTime grows.
float Lerp(float a, float b, float x) { return a + (b - a) * std::clamp(x, 0.0f, 1.0f); }

// The term that Damping subtracts from the drag climbs from 0.1 to 1.68 over 1.98 s of dropTime;
// halfway, at 0.99 s, it is 0.89.
constexpr float kFallTermStart = 0.1f;
constexpr float kFallTermEnd = 1.68f;
constexpr float kFallTermSeconds = 1.98f;
}  // namespace

// stat belongs to the class and not to one ball (the captureless callbacks in Awake read it), so a
// new mc does not reset it and this has to be done explicitly.
void mc::ResetClassState() {
  stat = WAITTING;
  statbak = WAITTING;
  score = 0;
  stageCoins = 0;
  collect = false;
  nextRewards = -1;
  go2Next = false;
  NextProcess = false;
  startTime = DateTime{};
  _durTime = 0;
}

// Each string is a separate copy of the method's name: renaming a method does not change it, and
// whoever uses the operation by name depends on the text staying the same.
mc::mc() {
  RegisterOperation("onM_CollideDefualt", &mc::onM_CollideDefualt);
  RegisterOperation("StartBase", &mc::StartBase);
  RegisterOperation("StartWorld", &mc::StartWorld);
  RegisterOperation("StartShort", &mc::StartShort);
  RegisterOperation("StartAnimations", &mc::StartAnimations);
  RegisterOperation("destroyCurrent", &mc::destroyCurrent);
  RegisterOperation("pumpin", &mc::pumpin);
  RegisterOperation("addDepth", &mc::addDepth);
  RegisterOperation("UpdateObjects", &mc::UpdateObjects);
  RegisterOperation("Boost", &mc::Boost);
  RegisterOperation("Flash", &mc::Flash);
  RegisterOperation("FlashDone", &mc::FlashDone);
  RegisterOperation("ToBatMan", &mc::ToBatMan);
  RegisterOperation("ToDracula", &mc::ToDracula);
  RegisterOperation("playScenceEndEffect", &mc::playScenceEndEffect);
  RegisterOperation("playRandomScenceEffect", &mc::playRandomScenceEffect);
  RegisterOperation("playFrontScenceEffect", &mc::playFrontScenceEffect);
  RegisterOperation("playBackScenceEffect", &mc::playBackScenceEffect);
  RegisterOperation("Fail", &mc::Fail);
  RegisterOperation("Win", &mc::Win);
  RegisterOperation("Revive", &mc::Revive);
  RegisterOperation("NextLevel", &mc::NextLevel);
  RegisterOperation("Next", &mc::Next);
  RegisterOperation("NextStage", &mc::NextStage);
  RegisterOperation("Restart", &mc::Restart);
  RegisterOperation("RestartAtWin", &mc::RestartAtWin);
  RegisterOperation("CollectStageCoins", &mc::CollectStageCoins);
  RegisterOperation("CollectCoins", &mc::CollectCoins);
  RegisterOperation("WatchVideoToDoubleReward", &mc::WatchVideoToDoubleReward);
  RegisterOperation("DoubleCoinsAfterWatchingVideo", &mc::DoubleCoinsAfterWatchingVideo);
  RegisterOperation("PauseGame", &mc::PauseGame);
  RegisterOperation("ResumeGame", &mc::ResumeGame);
  RegisterOperation("LevelUp", &mc::LevelUp);
  RegisterOperation("SocialAuthenticate", &mc::SocialAuthenticate);
}

void mc::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired, O = References::kOptional;
  refs.Field("currentPlatform", currentPlatform, O);
  refs.Field("skinEffectList", skinEffectList, R);
  refs.Field("animator", animator, O);
  refs.Field("psSplash", psSplash, R);
  refs.Field("psGlow", psGlow, R);
  refs.Field("extraSplash", extraSplash, R);
  refs.Field("wBatEffect", wBatEffect, R);
  refs.Field("wFireworks", wFireworks, R);
  refs.Field("psPickup", psPickup, R);
  refs.Field("psFlash", psFlash, R);
  refs.Field("wEffS", wEffS, R);
  refs.Field("wEffM", wEffM, R);
  refs.Field("wPlatforms", wPlatforms, R);
  refs.Field("wScenceEffect", wScenceEffect, R);
  refs.Field("endScenceEffect", endScenceEffect, R);
  refs.Field("randomScenceEffect", randomScenceEffect, R);
  refs.Field("frontScenceEffect", frontScenceEffect, R);
  refs.Field("backScenceEffect", backScenceEffect, R);
  refs.Field("m_PicMovePrefab", m_PicMovePrefab, R);
  // Decorations come with their prices (currencyList); content without prices has none.
  refs.Field("objects", objects, O);
  refs.Field("colorSchemen", colorSchemen, R);
  refs.Field("m_newAddCoreText", m_newAddCoreText, R);
  // A debugging counter of the constant scoreNow; the HUD does not show it.
  refs.Field("scoreNowText", scoreNowText, O);
  refs.Field("progression", progression, R);
  refs.Field("scoreText", scoreText, R);
  refs.Field("levelFrom", levelFrom, R);
  refs.Field("levelTo", levelTo, R);
  refs.Field("coins", coins, R);
  refs.Field("newRecord", newRecord, R);
  refs.Field("nowScore", nowScore, R);
  refs.Field("bestScore", bestScore, R);
  refs.Field("coinsText", coinsText, R);
  refs.Field("coinsText2", coinsText2, R);
  refs.Field("topBanner", topBanner, R);
  refs.Field("coinBtn", coinBtn, R);
  refs.Field("bestUI", bestUI, R);
  refs.Field("restartMenu", restartMenu, R);
  refs.Field("restartMenu2", restartMenu2, R);
  refs.Field("completeOne", completeOne, R);
  refs.Field("finishMenu", finishMenu, R);
  refs.Field("coin2x", coin2x, R);
  refs.Field("pausePanel", pausePanel, R);
  refs.Field("gameScenePanel", gameScenePanel, R);
  refs.Field("restartADBTN", restartADBTN, R);
  refs.Field("pass", pass, R);
  refs.Field("splash", splash, R);
  refs.Field("death", death, R);
  refs.Field("gold", gold, R);
  refs.Field("diamond", diamond, R);
  refs.Field("crown", crown, R);
  refs.Field("openg", openg, R);
  refs.Field("gbreak", gbreak, R);
  refs.Field("sbreak", sbreak, R);
  refs.ChildAt("topBanner", topBanner, kBannerPauseChild);
  refs.Named("completeOne", completeOne, kCoinPanel);
  // Declaring only the last coin's index covers the whole row, since a child at that index implies
  // the ones before it.
  refs.ChildAt("completeOne", completeOne, kFirstFlyingCoin + kFlyingCoins - 1);
  refs.ChildAt("completeOne", completeOne, kCoinTarget);
  refs.SceneObject(kIconCanvas);
  for (const char* tag : {kSpiritTargetTag, kReviveTargetTag, kTicketTargetTag}) refs.Tagged(tag);
  refs.SceneObject(MainCamera::kObjectName);
}

void mc::Awake() {
  gameId = RELAX_GAME_NORMAL;
  body_ = GetComponent<Rigidbody>();
  if (ParticleSystem* p = wBatEffect.get()) p->Stop(true);
  if (ParticleSystem* p = wFireworks.get()) p->Stop(true);
  // Only the win screens wait for the doubling: a late completion must not double the next level's coins.
  AdsManager::RegisterRewardTarget(
      AdsManager::kDoubleCoinsReward, this, [this] { DoubleCoinsAfterWatchingVideo(); }, [] { return stat == EVENT; });
  // A paused round is not in play: the interstitial of the pause may show.
  AdsManager::RegisterPlayCheck(this, [] { return stat == PLAYING && Time::timeScale() > 0; });
}

void mc::OnDestroy() {
  // The reward callback captures this, so it must be withdrawn here, or a late video completion
  // would call into a destroyed component.
  AdsManager::UnregisterRewardTarget(AdsManager::kDoubleCoinsReward, this);
  AdsManager::UnregisterPlayCheck(this);
}

void mc::Start() {
  collect = false;
  // A one-shot flag: it is read here and cleared right after, so a later Start shows the banner
  // and coin button only if it was set again.
  if (Loading::nextStagebool) {
    Show(topBanner, true);
    Show(coinBtn, true);
  }
  Loading::nextStagebool = false;

  Base::LoadSkinState();

  currentObjectLevel = PlayerPrefs::GetInt(PrefKeys::currentObjectLevel);
  UpdateObjects();
  currentPlatform = nullptr;
  // currentLevel counts from zero: a value of 4 shows 5 and 6.
  SetLabel(levelFrom, std::to_string(Base::currentLevel + 1));
  SetLabel(levelTo, std::to_string(Base::currentLevel + 2));
  SetLabel(coins, std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
  SocialAuthenticate();
}

void mc::Update() {
  if (collect) {
    // The win screen's coin images fly to their counter (a child of the panel).
    static constexpr float kSpeeds[kFlyingCoins] = {4000, 3500, 2800, 3000, 2500, 2200, 1900, 2000, 1800};
    // Looked up once a payout: the panel stays the same object until the scene reloads.
    if (!coinPanel_) coinPanel_ = GameObject::Find(kCoinPanel);
    // The child count is checked because the target is fetched by index; a panel with too few
    // children is skipped whole.
    if (GameObject* panel = coinPanel_.get();
        panel && panel->activeInHierarchy() && panel->transform()->childCount() > kCoinTarget) {
      const glm::vec3 target = panel->transform()->GetChild(kCoinTarget)->position();
      for (int i = 0; i < kFlyingCoins; ++i) {
        Transform* coin = panel->transform()->GetChild(kFirstFlyingCoin + i);
        const glm::vec3 to = target - coin->position();
        const float step = kSpeeds[i] * Time::deltaTime();
        const float dist = glm::length(to);
        // A step that would reach or pass the target lands exactly on it. At speed 4000 and a 0.02
        // s frame the step is 80: a coin 60 away snaps to the target, one 200 away moves 80. A
        // distance of zero never reaches the division.
        coin->SetPosition(dist <= step || dist == 0 ? target : coin->position() + to / dist * step);
      }
    }
  }
  const PerformanceRecoder::Section timing("mc");

  // Advances before Damping reads it, so the drag set below already counts this frame.
  dropTime += Time::deltaTime();
  SetLabel(scoreNowText, std::to_string(scoreNow));
  SetLabel(scoreText, std::to_string(score));
  if (Base::GameMode != 0) HellProgress();
  Damping();
  // A layer counts as passed once the ball's centre position is below the layer's. This is a
  // single test and not a loop, so one Update calls LayerPass at most once.
  if (GameObject* next = Layer(currentPlayformId); next && HasTower())
    if (transform()->position().y < next->transform()->position().y) LayerPass();
  Trails();
  if (PhysicMaterial* m = mat.get()) m->SetBounciness(scoreNow != 0 ? 0.4f : 0.0f);
  // Comes last, so the published figures include a layer passed in this same Update.
  ReportRun();
}

void mc::LateUpdate() {
  Rigidbody* body = body_.get();
  // Requests wait as flags until here. The velocity is replaced, not added to, so a bounce has the
  // same speed however fast the ball was falling. The flag is cleared even without a body, so no
  // stale request is left over.
  if (setUpvelocity) {
    if (body) body->SetVelocity({0, kBounceSpeed, 0});
    setUpvelocity = false;
  }
  // Applied last, so a start hop wins over a bounce requested in the same frame.
  if (setStartUp) {
    if (body) body->SetVelocity({0, kStartHopSpeed, 0});
    setStartUp = false;
  }
}

int mc::L1() { return Base::currentLevel + 1; }

bool mc::HasTower() const {
  Base* base = Base::Instance();
  if (base && base->platforms.size() >= 2) return true;
  // Checked every frame, and the tower is built only when play starts: one line per scene, and only in play.
  if (stat == PLAYING)
    Debug::LogWarningOnce(Debug::OnceKey("mc.noTower", GetInstanceID()),
                          "mc: the tower holds fewer than two entries; no layer is passed or broken");
  return false;
}

// Gives null for a missing Base, an index outside the list or an empty entry, so callers test the
// result and need no range check of their own.
GameObject* mc::Layer(int index) const {
  Base* base = Base::Instance();
  if (!base || index < 0 || index >= static_cast<int>(base->platforms.size())) return nullptr;
  return base->platforms[static_cast<std::size_t>(index)].get();
}

float mc::ProgressDrag() const {
  Base* base = Base::Instance();
  const std::size_t n = base ? base->platforms.size() : 0;
  // The share of the tower already descended: with 21 entries, id 5 gives 5 / 20 = 0.25, a quarter
  // of the way from startDrag to finalDrag. Fewer than two entries give 0, because n - 1 would be
  // zero for one entry and wrap around for none, n being unsigned.
  const float t = n >= 2 ? static_cast<float>(currentPlayformId) / static_cast<float>(n - 1) : 0.0f;
  return Lerp(startDrag, finalDrag, t);
}

void mc::Damping() {
  Rigidbody* body = body_.get();
  if (flashTime <= 0) {
    // Outside a flash, the longer dropTime runs, the more is taken off the progress drag, so the
    // ball is slowed less and less.
    const float drag = ProgressDrag() - Lerp(kFallTermStart, kFallTermEnd, dropTime / kFallTermSeconds);
    if (body) body->SetDrag(drag);
    return;
  }
  // While a flash counts down, the drag is left as it is. The frame that ends it sets the plain
  // progress drag, and the fall term applies again from the next call.
  flashTime -= Time::deltaTime();
  if (flashTime <= 0) {
    flashTime = 0;
    if (body) body->SetDrag(ProgressDrag());
  }
}

void mc::HellProgress() {
  Base* base = Base::Instance();
  const int n = base ? static_cast<int>(base->platforms.size()) : 0;
  if (UI* ui = UI::Instance()) {
    SetLabel(ui->HELLCURRENTTEXT, std::to_string(currentPlayformId));
    // n - 1 is the last index, so this counts the entries after the current one: 21 entries at id
    // 5 leave 15.
    SetLabel(ui->HELLREMAINTEXT, LocalizedCount("REMAIN", n - 1 - currentPlayformId, "REMAIN: XXX"));
  }
  // Saved only when it beats the stored percentage, which keeps the best result and avoids a write
  // on every frame. Id 0 and a tower of fewer than two entries are skipped before the percentage
  // is computed.
  if (currentPlayformId > 0 && n > 1)
    if (const int p = HellPercent(currentPlayformId, n); p > Base::getHellData(Base::GameMode))
      Base::setHellData(Base::GameMode, p);
}

void mc::Trails() {
  const int l1 = L1();
  const bool shield = SlotShown(kReviveEffect);
  // The thresholds grow with the level. At currentLevel 1, l1 is 2, so a scoreInRow of 5 lights
  // the little trail and 7 the big one. A shield or a flash holds both back, but a boost shows the
  // big trail regardless.
  if ((!shield && flashTime <= 0 && scoreInRow > 3 * l1) || isInBoost) {
    ShowSlot(kBigChongCi, true);
  } else {
    // Runs on every frame without the big trail, not just on the one where it ends, so these calls
    // must bear repeating.
    if (colorManager* c = colorSchemen.get()) c->HuiseOff();
    if (ParticleSystem* glow = psGlow.get()) glow->gameObject()->SetActive(false);
    ShowSlot(kBigChongCi, false);
  }
  // Has to follow the big trail's decision, since it reads that slot's state to keep the two from
  // showing together.
  ShowSlot(kLittleChongCi, !shield && flashTime <= 0 && !SlotShown(kBigChongCi) && scoreInRow > 2 * l1);
}

void mc::ReportRun() const {
  Base* base = Base::Instance();
  const int n = base ? static_cast<int>(base->platforms.size()) : 0;
  RunOutcome::score = score;
  // Two of the tower's entries are not counted as layers: 12 entries report 10. passed trails the
  // current id by one, so id 4 reports 3; the clamp holds id 0 at 0 and the end of the tower at
  // the full count.
  RunOutcome::layers = std::max(0, n - 2);
  RunOutcome::passed = std::clamp(currentPlayformId - 1, 0, RunOutcome::layers);
}

// index must lie within versionNames; the callers below pass constants. The choice is stored
// before the active scene is loaded again, so the fresh scene can already read it.
void mc::StartCohort(int index) {
  PlayerPrefs::SetString(PrefKeys::VantrixSetting_Cohort, versionNames[static_cast<std::size_t>(index)]);
  SceneManager::LoadScene(std::string_view(SceneManager::GetActiveScene().name));
}

void mc::StartBase() { StartCohort(RELAX_GAME_NORMAL); }
void mc::StartWorld() { StartCohort(RELAX_GAME_WORLD); }
void mc::StartShort() { StartCohort(RELAX_GAME_SHORT); }
void mc::StartAnimations() { StartCohort(RELAX_GAME_ANIM); }

void mc::SocialAuthenticate() {
  // Start calls this for every new ball, so the message is logged once under a fixed key instead
  // of at each scene load.
  Debug::LogOnce("mc.SocialAuthenticate", "mc: no game-services sign-in on this platform; the player stays local");
}

void mc::AuthCallback(bool success) {
  Debug::Log(std::string("Authentication finished: ") + (success ? "True" : "False"));
}

// Turns reachability into a number: 4 for carrier data, 1 for a local network, and 255 both for no
// connection and for a value the switch does not list.
int mc::getNetState() {
  switch (NetworkState::internetReachability()) {
    case NetworkState::Reachability::ViaCarrierDataNetwork:
      return 4;
    case NetworkState::Reachability::ViaLocalAreaNetwork:
      return 1;
    case NetworkState::Reachability::NotReachable:
      break;
  }
  return 255;
}

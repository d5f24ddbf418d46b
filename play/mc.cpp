#include "play/mc.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "core/SavedDataCodec.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Handheld.h"
#include "platform/device/NetworkState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/MainCamera.h"
#include "play/NewAddCoreText.h"
#include "play/PicMoveByCruve.h"
#include "play/SkinsListInfo.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/InternalUtil.h"
#include "services/LanguageLocalizationManager.h"
#include "services/PerformanceRecoder.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "tower/colorManager.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
struct Currency {
  std::string_view name;
  std::string_view key;
  int* amount;
  bool* flag;
};

const Currency* FindCurrency(std::string_view name) {
  static const Currency table[] = {
      {"coin", PrefKeys::currentCoin, &Base::currentCoin, nullptr},
      {"diamond", PrefKeys::currentDiamond, &Base::currentDiamond, nullptr},
      {"crown", PrefKeys::currentCrown, &Base::currentCrown, nullptr},
      {"spirit", PrefKeys::currentSpirit, &Base::currentSpirit, nullptr},
      {"revivemoney", PrefKeys::revivemoney, &Base::currentReverseMoney, nullptr},
      {"currentTickets", PrefKeys::currentTickets, &Base::currentTickets, nullptr},
      {"inifiteRevive", PrefKeys::inifiteRevive, nullptr, &Base::isInifiteRevive},
      {"inifiteSpirite", PrefKeys::inifiteSpirite, nullptr, &Base::isInifiteSpirite},
      {"NoAds", PrefKeys::NoAds, nullptr, &Base::isNoAds},
  };
  for (const auto& c : table)
    if (c.name == name) return &c;
  return nullptr;
}

bool SoundsOn() { return PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1; }
bool VibrateOn() { return PlayerPrefs::GetInt(PrefKeys::vibrateOn) == 1; }

float Lerp(float a, float b, float x) { return a + (b - a) * std::clamp(x, 0.0f, 1.0f); }

glm::quat Euler(float x, float y, float z) { return Transform::EulerRotation({x, y, z}); }

void Show(const Ref<GameObject>& object, bool show) {
  if (GameObject* g = object.get()) g->SetActive(show);
}

void Increment(std::string_view key) { PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + 1); }

bool IsCollectedBySmash(const GameObject& piece) {
  const std::string& t = piece.tag();
  return t == "coin" || t == "crown" || t == "diamond" || t == "boost" || t == "flash";
}

bool KeepsItsMaterial(const GameObject& piece) {
  const std::string& t = piece.tag();
  return t == "Boost" || t == "Flash" || t == "pumpin";
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->SetText(text);
}

// A localized text with "XXX" replaced by count; the English pattern without the table.
std::string LocalizedCount(std::string_view key, int count, std::string_view english) {
  return LanguageLocalizationManager::TextOr(key, english, std::to_string(count));
}

// Ratings are asked for at these restart counts only.
bool AsksForRating(int sessions) {
  for (int at : {5, 25, 100, 200, 500})
    if (sessions == at) return true;
  return false;
}

// A hell stage's progress in percent: the layer index over the tower's entries below the first platform.
int HellPercent(int layer, int entries) {
  if (entries < 2) return 0;
  const int p = layer * 100 / (entries - 1);
  return p < 0 ? 1 : std::min(p, 100);
}

constexpr float kFallTermStart = 0.1f;
constexpr float kFallTermEnd = 1.68f;
constexpr float kFallTermSeconds = 1.98f;
constexpr float kFlashSeconds = 3.6f;
constexpr float kFlashDrag = 6.2f;
constexpr int kBoostSmashes = 5;
constexpr double kBoostStepSeconds = 0.15;
}  // namespace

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

void mc::setPrefs(std::string_view name, int value) {
  if (value < 0) return;
  if (const Currency* c = FindCurrency(name)) {
    if (c->amount) *c->amount = value;
    if (c->flag) *c->flag = value != 0;
    PlayerPrefs::SetInt(c->key, value);
  }
  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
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
  refs.ChildAt("completeOne", completeOne, kFirstFlyingCoin + kFlyingCoins - 1);
  refs.ChildAt("completeOne", completeOne, kCoinTarget);
  refs.SceneObject(kIconCanvas);
  for (const char* tag : {kSpiritTargetTag, kReviveTargetTag, kTicketTargetTag}) refs.Tagged(tag);
  refs.SceneObject(MainCamera::kObjectName);
}

// ---- creation, start, frame and late step -------------------------------------------------

void mc::Awake() {
  gameId = RELAX_GAME_NORMAL;
  body_ = GetComponent<Rigidbody>();
  if (ParticleSystem* p = wBatEffect.get()) p->Stop(true);
  if (ParticleSystem* p = wFireworks.get()) p->Stop(true);
}

void mc::Start() {
  collect = false;
  if (Loading::nextStagebool) {
    Show(topBanner, true);
    Show(coinBtn, true);
  }
  Loading::nextStagebool = false;

  Base::strSkin = PlayerPrefs::GetString(PrefKeys::strSkin);
  Base::currentSkin = PlayerPrefs::GetInt(PrefKeys::currentSkin);
  if (Base::strSkin.size() < SavedDataCodec::kListLength) {
    Base::currentSkin = 0;
    Base::strSkin = SavedDataCodec::kNewPlayerSkins;
  }
  Base::strMaterial = PlayerPrefs::GetString(PrefKeys::strMaterial);
  SavedDataCodec::IntList parsed{};
  std::string problem;
  if (SavedDataCodec::ParseList(Base::strMaterial, parsed, &problem)) {
    Base::skinMaterial = parsed;
  } else {
    // A list that is not twenty decimal numbers is never written by the game: keep the counts, reset the text.
    if (!Base::strMaterial.empty())
      Debug::LogWarning("mc: stored strMaterial \"" + Base::strMaterial + "\" ignored: " + problem);
    Base::strMaterial = SavedDataCodec::kZeroList;
  }

  currentObjectLevel = PlayerPrefs::GetInt(PrefKeys::currentObjectLevel);
  UpdateObjects();
  currentPlatform = nullptr;
  SetLabel(levelFrom, std::to_string(Base::currentLevel + 1));
  SetLabel(levelTo, std::to_string(Base::currentLevel + 2));
  SetLabel(coins, std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
  SocialAuthenticate();
}

void mc::Update() {
  if (collect) {
    // The win screen's coin images fly to their counter (child 16 of the panel).
    static constexpr float kSpeeds[kFlyingCoins] = {4000, 3500, 2800, 3000, 2500, 2200, 1900, 2000, 1800};
    // Looked up once a payout: the panel stays the same object until the scene reloads.
    if (!coinPanel_) coinPanel_ = GameObject::Find(kCoinPanel);
    if (GameObject* panel = coinPanel_.get();
        panel && panel->activeInHierarchy() && panel->transform()->childCount() > kCoinTarget) {
      const glm::vec3 target = panel->transform()->GetChild(kCoinTarget)->position();
      for (int i = kFirstFlyingCoin; i < kFirstFlyingCoin + kFlyingCoins; ++i) {
        Transform* coin = panel->transform()->GetChild(i);
        const glm::vec3 to = target - coin->position();
        const float step = kSpeeds[i - kFirstFlyingCoin] * Time::deltaTime();
        const float dist = glm::length(to);
        coin->SetPosition(dist <= step || dist == 0 ? target : coin->position() + to / dist * step);
      }
    }
  }
  const PerformanceRecoder::Section timing("mc");

  dropTime += Time::deltaTime();
  SetLabel(scoreNowText, std::to_string(scoreNow));
  SetLabel(scoreText, std::to_string(score));
  if (Base::GameMode != 0) HellProgress();
  Damping();
  if (GameObject* next = Layer(currentPlayformId); next && HasTower())
    if (transform()->position().y < next->transform()->position().y) LayerPass();
  Trails();
  if (PhysicMaterial* m = mat.get()) m->SetBounciness(scoreNow != 0 ? 0.4f : 0.0f);
  ReportRun();
}

void mc::LateUpdate() {
  Rigidbody* body = body_.get();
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
  if (!towerWarned_ && stat == PLAYING) Debug::LogWarning("mc: the tower holds fewer than two entries; no layer is passed or broken");
  towerWarned_ = towerWarned_ || stat == PLAYING;
  return false;
}

GameObject* mc::Layer(int index) const {
  Base* base = Base::Instance();
  if (!base || index < 0 || index >= static_cast<int>(base->platforms.size())) return nullptr;
  return base->platforms[static_cast<std::size_t>(index)].get();
}

float mc::ProgressDrag() const {
  Base* base = Base::Instance();
  const std::size_t n = base ? base->platforms.size() : 0;
  const float t = n >= 2 ? static_cast<float>(currentPlayformId) / static_cast<float>(n - 1) : 0.0f;
  return Lerp(startDrag, finalDrag, t);
}

void mc::Damping() {
  Rigidbody* body = body_.get();
  if (flashTime <= 0) {
    const float drag = ProgressDrag() - Lerp(kFallTermStart, kFallTermEnd, dropTime / kFallTermSeconds);
    if (body) body->SetDrag(drag);
    return;
  }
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
    SetLabel(ui->HELLREMAINTEXT, LocalizedCount("REMAIN", n - 1 - currentPlayformId, "REMAIN: XXX"));
  }
  if (currentPlayformId > 0 && n > 1)
    if (const int p = HellPercent(currentPlayformId, n); p > Base::getHellData(Base::GameMode))
      Base::setHellData(Base::GameMode, p);
}

void mc::Trails() {
  const int l1 = L1();
  const bool shield = SlotShown(kReviveEffect);
  if ((!shield && flashTime <= 0 && scoreInRow > 3 * l1) || isInBoost) {
    ShowSlot(kBigChongCi, true);
  } else {
    if (colorManager* c = colorSchemen.get()) c->HuiseOff();
    if (ParticleSystem* glow = psGlow.get()) glow->gameObject()->SetActive(false);
    ShowSlot(kBigChongCi, false);
  }
  ShowSlot(kLittleChongCi, !shield && flashTime <= 0 && !SlotShown(kBigChongCi) && scoreInRow > 2 * l1);
}

void mc::ReportRun() const {
  Base* base = Base::Instance();
  const int n = base ? static_cast<int>(base->platforms.size()) : 0;
  RunOutcome::score = score;
  RunOutcome::layers = std::max(0, n - 2);
  RunOutcome::passed = std::clamp(currentPlayformId - 1, 0, RunOutcome::layers);
}

// ---- contacts -------------------------------------------------------------------------------

void mc::OnCollisionEnter(const Collision& collision) {
  GameObject* node = collision.gameObject();
  const std::string tag = collision.tag();
  const int l1 = L1();

  dropTime = 0;
  ToDracula();
  const bool shield = SlotShown(kReviveEffect);
  if (shield && tag != "Finish" && HasTower()) StartCoroutine(destroyLayerCoroutine(Layer(currentPlayformId), true));

  if (tag == "Fail" && !shield) {
    if (scoreInRow > 3 * l1) {
      currentPlatform = node;
      scoreInRow = l1;
      ForceDestroy(nullptr, true);
      BreakAccompaniment();
      OnPlaySkinEffect(kLargePot, false);
    } else {
      OnPlaySkinEffect(kLargePot, false);
      playScenceEndEffect();
      if (Base::gametype == 2)
        Win();
      else
        Fail();
    }
  }
  if (tag == "Untagged") diaoluoCount = 0;

  if (tag == "Finish") {
    Win();
    scoreInRow = 0;
  } else if (node != currentPlatform.get()) {
    currentPlatform = node;
    if (scoreInRow > 3 * l1) {
      BreakAccompaniment();
      ForceDestroy(nullptr, true);
      scoreInRow = l1;
      OnPlaySkinEffect(kLargePot, false);
    } else {
      scoreInRow = l1;
      Stain();
      PlaySound(splash);
      setUpvelocity = true;
      OnPlaySkinEffect(SlotShown(kLittleChongCi) ? kLargePot : kLittlePot, false);
    }
  } else {
    OnPlaySkinEffect(SlotShown(kLittleChongCi) ? kLargePot : kLittlePot, false);
    scoreInRow = l1;
    Stain();
    setUpvelocity = true;
    if (scoreNow == 0) {
      playScenceEndEffect();
      if (Base::gametype == 2)
        Win();
      else
        Fail();
    } else {
      PlaySound(splash);
    }
  }

  if (ParticleSystem* p = psSplash.get()) p->Play();
  FlashDone();
  if (VibrateOn()) InternalUtil::Instance().vibrate_start(20, 0, -1);
  ShowSlot(kReviveEffect, false);
  if (Random::Range(0, 100) < 20) playRandomScenceEffect();
}

void mc::onM_CollideDefualt() { diaoluoCount = 0; }

void mc::BreakAccompaniment() {
  if (isGlass >= 1) {
    OnPlaySkinEffect(kBoomEffect, false);
    mcshark(3, 0.26f);
  }
  if (isGlass == 1)
    PlaySound(gbreak);
  else if (isGlass == 2)
    PlaySound(sbreak);
}

void mc::Stain() {
  GameObject* piece = currentPlatform.get();
  if (!piece || kGloalColor >= static_cast<int>(skinEffectList.size())) return;
  GameObject* tpl = skinEffectList[kGloalColor].get();
  if (!tpl) return;
  GameObject* stain = Instantiate(tpl, piece->transform());
  const glm::vec3 ball = transform()->position();
  stain->transform()->SetPosition({ball.x, piece->transform()->position().y + 1.5f, ball.z});
  stain->transform()->SetRotation(glm::quat(1, 0, 0, 0));
  stain->transform()->SetLocalScale(glm::vec3(1.001f));
  // The random turn is about the piece's up axis: the pieces are modelled y-up, so a turn about z would tip the
  // stain off the piece's top.
  stain->transform()->SetLocalEulerAngles({0, static_cast<float>(Random::Range(-180, 180)), 0});
  stain->SetActive(true);
}

// ---- passing and breaking layers ----------------------------------------------------------

void mc::SetPassPitch() const {
  if (AudioSource* s = pass.get()) s->SetPitch(static_cast<float>(scoreInRow) * 0.2f / static_cast<float>(L1()) + 1);
}

void mc::SpawnPickupBurst(const glm::vec3& position, bool play) {
  GameObject* tpl = psPickup.get();
  if (!tpl) return;
  GameObject* burst = Instantiate(tpl, position, Euler(-90, 0, 0), wEffS ? wEffS->transform() : nullptr);
  burst->SetActive(true);
  if (play)
    if (ParticleSystem* p = burst->GetComponent<ParticleSystem>()) p->Play();
}

void mc::LayerPass() {
  Base* base = Base::Instance();
  const int n = static_cast<int>(base->platforms.size());
  GameObject* layer = Layer(currentPlayformId);
  const int l1 = L1();
  // Decided before the break routine starts: its set-up moves the layer's pieces out at once.
  GameObject* landed = currentPlatform.get();
  const bool landedOnLayer = landed && layer && landed->transform()->parent() == layer->transform();

  SetPassPitch();
  PlaySound(pass);
  StartCoroutine(destroyLayerCoroutine(layer, false));
  if (UI* ui = UI::Instance()) ui->Play();
  Show(bestUI, false);
  if (GameObject* at = landedOnLayer ? landed : layer) SpawnPickupBurst(at->transform()->position(), false);
  if (++currentPlayformId >= n) {
    Debug::Log(std::string("mc.cpp:") + std::to_string(__LINE__) + ": the layer index reached the end of the tower");
    currentPlayformId = n - 1;
  }
  // A drop through the layer the ball last landed on scores one unit; a drop in a row scores the combo, which grows.
  if (landedOnLayer) scoreInRow = l1;
  score += scoreInRow;
  if (NewAddCoreText* t = m_newAddCoreText.get()) t->AddText(scoreInRow);
  if (!landedOnLayer) scoreInRow += l1;
  diaoluoCount += 1;
  if (Animator* a = CurrentAnimator()) {
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName("die") && !info.IsName("dash") && a->HasState("dash")) a->Play("dash");
  }
  currentPlatform = nullptr;
}

void mc::ForceDestroy(GameObject*, bool isBounce) {
  if (!HasTower()) return;
  Base* base = Base::Instance();
  const int n = static_cast<int>(base->platforms.size());
  GameObject* layer = Layer(currentPlayformId);

  if (ParticleSystem* p = extraSplash.get()) p->Play();
  score += scoreInRow;
  if (NewAddCoreText* t = m_newAddCoreText.get()) t->AddText(scoreInRow);
  if (layer) SpawnPickupBurst(layer->transform()->position(), true);
  if (layer && Base::gametype != 2) {
    Theme* theme = ChangeThemes::m_chooseTheme();
    if (!(theme && theme->m_Panzi)) {
      for (Transform* child : layer->transform()->children()) {
        if (KeepsItsMaterial(*child->gameObject())) continue;
        if (auto* r = child->gameObject()->GetComponent<MeshRenderer>()) r->SetSharedMaterial(mcMat);
      }
    }
  }
  StartCoroutine(destroyLayerCoroutine(layer, true));
  if (isBounce) {
    PlaySound(splash);
    setUpvelocity = true;
  } else {
    SetPassPitch();
    PlaySound(pass);
  }
  currentPlayformId = std::min(currentPlayformId + 1, n - 1);
}

void mc::destroyCurrent() {
  if (HasTower()) StartCoroutine(destroyLayerCoroutine(Layer(currentPlayformId), false));
}

Routine mc::destroyLayerCoroutine(Ref<GameObject> layerRef, bool force) {
  GameObject* layer = layerRef.get();
  if (!layer || layer->CompareTag("Finish")) co_return;
  if (Base::gametype == 2) addDepth();
  float time = 0;
  float speed = 0;
  if (auto* a = layer->GetComponent<Animator>()) a->SetEnabled(false);

  std::vector<Ref<GameObject>> objectList;
  for (Transform* child : layer->transform()->children()) objectList.push_back(child->gameObject());
  for (const auto& piece : objectList)
    if (auto* collider = piece->GetComponent<MeshCollider>()) collider->SetEnabled(false);
  if (GameObject* box = wPlatforms.get()) {
    for (const auto& piece : objectList) piece->transform()->SetParent(box->transform(), true);
  } else {
    Debug::LogWarning("mc: no wPlatforms container; broken pieces stay on their layer");
  }
  const float mc_x_position = transform()->position().x;

  if (force) {
    for (const auto& entry : objectList) {
      GameObject* g = entry.get();
      if (!g || !IsCollectedBySmash(*g) || !g->activeSelf()) continue;
      std::vector<Ref<BoxCollider>> triggers;
      for (Transform* child : g->transform()->children())
        if (auto* box = child->gameObject()->GetComponent<BoxCollider>()) triggers.emplace_back(box);
      for (const auto& trigger : triggers)
        if (BoxCollider* box = trigger.get()) OnTriggerEnter(*box);
      g->SetActive(false);
    }
  }

  while (time < 1.0f) {
    const float dt = Time::deltaTime();
    time += dt;
    speed += dt * Physics::gravity().y;
    for (const auto& entry : objectList) {
      GameObject* g = entry.get();
      if (!g) continue;
      const MeshFilter* filter = g->GetComponent<MeshFilter>();
      if (!filter || !filter->sharedMesh()) continue;
      Transform* t = g->transform();
      const glm::vec3 f = t->forward();
      const glm::vec3 c = t->TransformPoint(filter->sharedMesh()->bounds().center);
      const glm::vec3 p = t->position();
      t->SetPosition({p.x + f.x * dt * 100, p.y + speed * dt, p.z + f.z * dt * 100});
      const float s = c.x < mc_x_position ? 90.0f : -90.0f;
      t->SetLocalRotation(t->localRotation() * Euler(dt * 45, s * dt, dt * 20));
    }
    co_await NextFrame{};
  }

  for (const auto& entry : objectList)
    if (GameObject* g = entry.get()) g->SetActive(false);
  // Sweeps everything present now, also pieces and effects of other breaks still running.
  for (const Ref<GameObject>* box : {&wPlatforms, &wEffM, &wEffS}) {
    GameObject* g = box->get();
    if (!g) continue;
    for (Transform* child : g->transform()->children()) Destroy(child->gameObject(), 2);
  }
  if (GameObject* l = layerRef.get()) l->SetActive(false);
}

void mc::OnTriggerEnter(Collider& other) {
  const std::string tag = other.gameObject()->tag();
  Transform* parentTransform = other.transform()->parent();
  GameObject* pickup = parentTransform ? parentTransform->gameObject() : nullptr;
  // Hidden before its effect runs: a boost smashes the layer the pickup sits on,
  // and that smash must not collect the same pickup a second time.
  auto collect = [pickup] {
    if (pickup) pickup->SetActive(false);
  };
  if (tag == "Boost") {
    collect();
    Boost();
  } else if (tag == "Flash") {
    collect();
    Flash();
  } else if (tag == "crown") {
    collect();
    setPrefs("crown", Base::currentCrown + 1);
    PlaySound(crown);
    OnPlayScenceEffect(5, false);
  } else if (tag == "diamond") {
    collect();
    setPrefs("diamond", Base::currentDiamond + 1);
    PlaySound(diamond);
    OnPlayScenceEffect(4, false);
  } else if (tag == "coin") {
    collect();
    setPrefs("coin", Base::currentCoin + 1);
    PlaySound(gold);
    OnPlayScenceEffect(3, false);
  } else if (tag == "pumpin") {
    PlaySound(diamond);
    collect();
    pumpin();
  }
}

void mc::pumpin() { stageCoins += 3; }

void mc::addDepth() {
  Base::currentDepth += 1;
  PlayerPrefs::SetInt(PrefKeys::currentDepth, Base::currentDepth);
  checkSkin();
}

void mc::UpdateObjects() {
  const int shown = std::min(currentObjectLevel, static_cast<int>(objects.size()));
  for (int i = 0; i < shown; ++i) Show(objects[static_cast<std::size_t>(i)], true);
}

int mc::checkSkin() {
  const CSV& table = Config::Instance().skindata();
  for (int row = 1; row <= table.length; ++row) {
    const int id = table.getIntOr(row, "skinid", -1);
    if (id < 0) continue;
    if (id >= SavedDataCodec::kListLength) {
      Debug::LogWarning("skin.csv row " + std::to_string(row) + ": skin id " + std::to_string(id) + " is out of range");
      continue;
    }
    if (Base::hasGotSkin(id)) continue;
    const int level = table.getIntOr(row, "level", 0);
    const int dig = table.getIntOr(row, "dig", 0);
    const int material = table.getIntOr(row, "material", 0);
    const bool unlocked = (level > 0 && level <= Base::currentLevel + 1) || (dig > 0 && dig <= Base::currentDepth) ||
                          (material > 0 && material <= Base::skinMaterial[static_cast<std::size_t>(id)]);
    if (unlocked) {
      Base::SetSkinData(id, true);
      return id;
    }
  }
  return -1;
}

// ---- power-ups and effects ----------------------------------------------------------------

void mc::Boost() {
  OnPlayScenceEffect(1, false);
  isInBoost = true;
  StartCoroutine(boostCoroutine());
  FlashDone();
  ToBatMan();
  Increment(PrefKeys::BoostCount);
}

Routine mc::boostCoroutine() {
  for (int i = 0; i < kBoostSmashes; ++i) {
    scoreInRow += L1();
    ForceDestroy(nullptr, false);
    co_await WaitForSecondsRealtime{kBoostStepSeconds};
  }
  isInBoost = false;
}

void mc::Flash() {
  ToDracula();
  if (HasTower()) StartCoroutine(destroyLayerCoroutine(Layer(currentPlayformId), false));
  OnPlayScenceEffect(2, false);
  flashTime = kFlashSeconds;
  if (Rigidbody* body = body_.get()) body->SetDrag(kFlashDrag);
  Show(psFlash, true);
  isInBoost = false;
  Increment(PrefKeys::FlashCount);
}

void mc::FlashDone() {
  flashTime = 0;
  if (Rigidbody* body = body_.get()) body->SetDrag(ProgressDrag());
  Show(psFlash, false);
}

namespace {
// The skin list when the bat form of skin 7 applies (skin 7 worn or a skin on trial), else null.
SkinsListInfo* BatSkins() {
  if (Base::currentSkin != 7 && Base::testedSkinStat != 1) return nullptr;
  GameObject* list = GameObject::Find(SkinsListInfo::kObjectName);
  SkinsListInfo* info = list ? list->GetComponent<SkinsListInfo>() : nullptr;
  return info && info->Skins.size() >= 8 ? info : nullptr;
}
}  // namespace

void mc::ToBatMan() {
  SkinsListInfo* skins = BatSkins();
  if (!skins || isBat) return;
  if (ParticleSystem* p = wBatEffect.get()) p->Play();
  isBat = true;
  Show(skins->Batman, true);
  Show(skins->Skins[7], false);
}

void mc::ToDracula() {
  SkinsListInfo* skins = BatSkins();
  if (!skins || !isBat) return;
  isBat = false;
  Show(skins->Batman, false);
  Show(skins->Skins[7], true);
}

bool mc::SlotShown(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(skinEffectList.size())) return false;
  const GameObject* g = skinEffectList[static_cast<std::size_t>(slot)].get();
  return g && g->activeSelf();
}

void mc::ShowSlot(int slot, bool show) {
  if (slot < 0 || slot >= static_cast<int>(skinEffectList.size())) return;
  GameObject* g = skinEffectList[static_cast<std::size_t>(slot)].get();
  if (g && g->activeSelf() != show) g->SetActive(show);
}

Animator* mc::CurrentAnimator() const {
  const int who = PlayerPrefs::GetInt(PrefKeys::Player1);
  if (who < 0 || who >= static_cast<int>(animator.size())) return nullptr;
  return animator[static_cast<std::size_t>(who)].get();
}

void mc::PlayAnimatorState(std::string_view state) {
  if (Animator* a = CurrentAnimator(); a && a->HasState(state)) a->Play(state);
}

void mc::OnPlaySkinEffect(int id, bool followBall) {
  if (id < 0 || id >= static_cast<int>(skinEffectList.size())) return;
  GameObject* tpl = skinEffectList[static_cast<std::size_t>(id)].get();
  if (!tpl) return;
  GameObject* copy;
  if (followBall) {
    copy = Instantiate(tpl, wEffM ? wEffM->transform() : nullptr);
    copy->transform()->SetLocalScale(glm::vec3(1.001f));
  } else {
    copy = Instantiate(tpl, wEffS ? wEffS->transform() : nullptr);
    copy->transform()->SetPosition(transform()->position());
  }
  copy->transform()->SetRotation(glm::quat(1, 0, 0, 0));
  copy->SetActive(true);
  if (isActive) PlayAnimatorState("stand");
}

void mc::OnPlayScenceEffect(int id, bool) {
  if (id < 0 || id >= static_cast<int>(wScenceEffect.size())) return;
  GameObject* tpl = wScenceEffect[static_cast<std::size_t>(id)].get();
  if (!tpl) return;
  GameObject* copy =
      Instantiate(tpl, transform()->position(), glm::quat(1, 0, 0, 0), wEffM ? wEffM->transform() : nullptr);
  copy->SetActive(true);
}

void mc::playScenceEndEffect() {
  const int k = Base::gametype;
  if (k < 0 || static_cast<int>(endScenceEffect.size()) <= k) return;
  if (GameObject* tpl = endScenceEffect[static_cast<std::size_t>(k)].get())
    Instantiate(tpl, transform()->position(), glm::quat(1, 0, 0, 0), wEffS ? wEffS->transform() : nullptr)
        ->SetActive(true);
}

void mc::playRandomScenceEffect() {
  const int k = Base::gametype;
  if (k < 0 || static_cast<int>(randomScenceEffect.size()) <= k) return;
  if (GameObject* tpl = randomScenceEffect[static_cast<std::size_t>(k)].get())
    Instantiate(tpl, transform()->position(), Euler(0, Random::Range(0.0f, 360.0f), 0),
                wEffM ? wEffM->transform() : nullptr)
        ->SetActive(true);
}

void mc::playFrontScenceEffect() {
  for (const auto& e : frontScenceEffect) Show(e, false);
  const int k = Base::gametype;
  if (k >= 0 && static_cast<int>(frontScenceEffect.size()) > k)
    Show(frontScenceEffect[static_cast<std::size_t>(k)], true);
}

void mc::playBackScenceEffect() {
  for (const auto& e : backScenceEffect) Show(e, false);
  const int k = Base::gametype;
  if (k >= 0 && static_cast<int>(backScenceEffect.size()) > k)
    Show(backScenceEffect[static_cast<std::size_t>(k)], true);
}

void mc::picMove(std::string_view name) {
  const char* targetTag = nullptr;
  int type = 0;
  if (name == "spirit") {
    targetTag = kSpiritTargetTag;
    type = PicMoveByCruve::kSpirit;
  } else if (name == "revivemoney") {
    targetTag = kReviveTargetTag;
    type = PicMoveByCruve::kRevive;
  } else if (name == "ticket") {
    UI* ui = UI::Instance();
    if (!ui || !ui->hellModeBox || !ui->hellModeBox->activeSelf()) return;
    targetTag = kTicketTargetTag;
    type = PicMoveByCruve::kTicket;
  } else {
    return;
  }
  GameObject* target = GameObject::FindWithTag(targetTag);
  GameObject* canvas = GameObject::Find(kIconCanvas);
  GameObject* tpl = m_PicMovePrefab.get();
  if (!target || !canvas || !tpl) {
    Debug::LogWarning(std::string("mc.picMove: no icon template, \"Canvas\" or object tagged ") + targetTag);
    return;
  }
  GameObject* icon = Instantiate(tpl, canvas->transform());
  icon->SetActive(true);
  if (auto* flight = icon->GetComponent<PicMoveByCruve>()) {
    flight->m_targetPos = target->transform()->position();
    flight->init(type);
  }
}

void mc::mcshark(float level, float time) {
  if (!VibrateOn()) return;
  if (GameObject* cam = GameObject::Find(MainCamera::kObjectName))
    if (auto* main = cam->GetComponent<MainCamera>()) main->shake(level, time);
}

void mc::PlaySound(const Ref<AudioSource>& source) const {
  if (!SoundsOn()) return;
  if (AudioSource* s = source.get()) s->Play();
}

// ---- outcome --------------------------------------------------------------------------------

void mc::FreezeBall(bool frozen) {
  if (Rigidbody* body = body_.get()) body->SetIsKinematic(frozen);
}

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
  scoreInRow = 0;
  isActive = false;
  FreezeBall(true);
  Show(restartMenu2, true);
  PlaySound(death);
  if (VibrateOn()) Handheld::Vibrate();
  transform()->SetLocalScale({2.3f, 1.7f, 2.3f});
  if (AsksForRating(StoredSessionsCount()) && ui) ui->StartRateUs();
  Show(bestUI, false);

  Base* base = Base::Instance();
  const int n = base ? static_cast<int>(base->platforms.size()) : 0;
  int best = PlayerPrefs::GetInt(PrefKeys::bestScore);
  if (Base::GameMode == 0) {
    if (best < score) {
      if (newRecord) newRecord->gameObject()->SetActive(true);
      PlayerPrefs::SetInt(PrefKeys::bestScore, score);
      best = score;
    }
    SetLabel(nowScore, std::to_string(score));
    SetLabel(bestScore, std::to_string(best));
  } else {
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
  _durTime += static_cast<double>(Clock::Now().SecondsSince(startTime));
  ReportRun();
  RunOutcome::Report(RunOutcome::Result::Fail);
}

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
  currentPlayformId = std::max(0, currentPlayformId - 1);
  transform()->Translate({0, 20, 0});
  if (Base* base = Base::Instance()) base->Revive(currentPlayformId);
  PlayAnimatorState("stand");
  if (GameObject* cam = GameObject::Find(MainCamera::kObjectName)) cam->transform()->Translate({0, 20, 0});
  startTime = Clock::Now();
  stat = PLAYING;
}

void mc::Win() {
  if (PlayerPrefs::GetInt(PrefKeys::currentLevel) <= Loading::stageNo + 1)
    PlayerPrefs::SetInt(PrefKeys::currentLevel, Loading::stageNo + 1);
  stageCoins += 3;
  UI* ui = UI::Instance();
  if (ui) Show(ui->InfoBox, false);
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
    const int skin = checkSkin();
    if (skin >= 0) OfferUnlockedSkin(skin);
    const bool boxShown = ui && ui->messagebox && ui->messagebox->activeSelf();
    if (!boxShown && PlayerPrefs::GetInt(PrefKeys::GiftShowFlag) == 1) PlayerPrefs::SetInt(PrefKeys::GiftShowFlag, 0);
    if (skin < 0) NextLevel();
  } else {
    NextLevel();
  }
  AdsManager::Instance()->ShowInterstitail();
  ReportRun();
  RunOutcome::Report(RunOutcome::Result::Win);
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

Routine mc::NextLevelRoutine() {
  if (!NextProcess) co_return;
  NextProcess = false;
  for (std::string_view key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                               PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount, PrefKeys::GotPumpinCount})
    PlayerPrefs::SetInt(key, 0);
  co_await WaitForSeconds{0.2};
  if (Base::GameMode == 0) {
    Base::currentLevel += 1;
    Loading::stageNo += 1;
  }
  startTime = Clock::Now();
}

void mc::Next() { NextLevel(); }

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
  const DateTime now = Clock::Now();
  const std::int64_t attempt = now.SecondsSince(startTime);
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
  // Whole seconds of the earlier attempts plus whole seconds of this one: a quick retry is spared the box.
  if (static_cast<std::int64_t>(earlier) + attempt > 3 && Config::Variable(Config::ProtectLevel) < L1())
    if (UI* ui = UI::Instance()) ui->OpenNOADBox(0, nullptr);
  StartCoroutine(AddMoneyRestartCoroutine());
}

int mc::StoredSessionsCount() {
  if (PlayerPrefs::HasKey(PrefKeys::sessionsCount)) sessionsCount = PlayerPrefs::GetInt(PrefKeys::sessionsCount);
  return sessionsCount;
}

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

void mc::RestartAtWin() {
  Loading::stageNo -= 1;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void mc::ShowStageCoins() const {
  const std::string text = LocalizedCount("YOU_GOT_COINS", stageCoins, "You Got XXX Coins");
  SetLabel(coinsText, text);
  SetLabel(coinsText2, text);
}

void mc::CollectStageCoins() {
  collect = true;
  Invoke("CollectCoins", 0.5f);
  ShowStageCoins();
  PlayerPrefs::SetInt(PrefKeys::TotalCash, PlayerPrefs::GetInt(PrefKeys::TotalCash) + stageCoins);
  SetLabel(coins, std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
}

void mc::CollectCoins() {
  Show(completeOne, false);
  Show(finishMenu, true);
}

void mc::WatchVideoToDoubleReward() { AdsManager::Instance()->WatchVideoToDoubleCoins(); }

void mc::DoubleCoinsAfterWatchingVideo() {
  stageCoins *= 2;
  Show(coin2x, false);
  ShowStageCoins();
}

void mc::Pause() {
  Show(gameScenePanel, false);
  Show(coinBtn, false);
  Show(topBanner, false);
  Show(pausePanel, true);
  Time::SetTimeScale(0);
}

void mc::PauseGame() {
  Pause();
  AdsManager::Instance()->ShowInterstitail();
}

// A player who comes back must find the pause screen to resume from: without
// one the round keeps running rather than freezing with no way out.
void mc::OnApplicationPause(bool paused) {
  if (!paused || stat != PLAYING) return;
  if (!pausePanel) {
    Debug::LogWarning("mc: focus lost but the scene has no pause screen; the round keeps running");
    return;
  }
  Pause();
}

void mc::ResumeGame() {
  Show(gameScenePanel, true);
  Show(topBanner, true);
  Show(coinBtn, true);
  Show(pausePanel, false);
  Time::SetTimeScale(1);
}

void mc::LevelUp() {
  if (currentObjectLevel < 0 || currentObjectLevel >= static_cast<int>(currencyList.size())) return;
  const int price = currencyList[static_cast<std::size_t>(currentObjectLevel)];
  if (currency < price) return;
  if (currentObjectLevel >= static_cast<int>(objects.size())) {
    if (UI* ui = UI::Instance()) ui->ShopClicked();
    return;
  }
  AddMoney(-price);
  currentObjectLevel += 1;
  PlayerPrefs::SetInt(PrefKeys::currentObjectLevel, currentObjectLevel);
  UpdateObjects();
  if (GameObject* shown = objects[static_cast<std::size_t>(currentObjectLevel - 1)].get())
    if (auto* anim = shown->GetComponent<Animator>(); anim && anim->HasState("Base Layer.appear"))
      anim->Play("Base Layer.appear", 0, 0);
}

void mc::AddMoney(int money) {
  currency += money;
  PlayerPrefs::SetInt(PrefKeys::currency, currency);
}

void mc::StartCohort(int index) {
  PlayerPrefs::SetString(PrefKeys::VantrixSetting_Cohort, versionNames[static_cast<std::size_t>(index)]);
  SceneManager::LoadScene(std::string_view(SceneManager::GetActiveScene().name));
}

void mc::StartBase() { StartCohort(RELAX_GAME_NORMAL); }
void mc::StartWorld() { StartCohort(RELAX_GAME_WORLD); }
void mc::StartShort() { StartCohort(RELAX_GAME_SHORT); }
void mc::StartAnimations() { StartCohort(RELAX_GAME_ANIM); }

void mc::SocialAuthenticate() {
  static bool told = false;
  if (told) return;
  told = true;
  Debug::Log("mc: no game-services sign-in on this platform; the player stays local");
}

void mc::AuthCallback(bool success) {
  Debug::Log(std::string("Authentication finished: ") + (success ? "True" : "False"));
}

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

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "play/MainCamera.h"
#include "play/PicMoveByCruve.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/ChStore.h"
#include "ui/UI.h"

using namespace mcInternal;

namespace {
bool SoundsOn() { return PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1; }

constexpr float kFlashSeconds = 3.6f;
constexpr float kFlashDrag = 6.2f;
constexpr int kBoostSmashes = 5;
constexpr double kBoostStepSeconds = 0.15;
}  // namespace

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
    scoreInRow = Saturating::Add(scoreInRow, L1());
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
  const int who = ChStore::SelectedCharacter();
  if (who >= static_cast<int>(animator.size())) return nullptr;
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

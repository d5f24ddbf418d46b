#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/Saturating.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/InternalUtil.h"
#include "tower/Base.h"

using namespace mcInternal;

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
    setPrefs("crown", Saturating::Add(Base::currentCrown, 1));
    PlaySound(crown);
    OnPlayScenceEffect(5, false);
  } else if (tag == "diamond") {
    collect();
    setPrefs("diamond", Saturating::Add(Base::currentDiamond, 1));
    PlaySound(diamond);
    OnPlayScenceEffect(4, false);
  } else if (tag == "coin") {
    collect();
    setPrefs("coin", Saturating::Add(Base::currentCoin, 1));
    PlaySound(gold);
    OnPlayScenceEffect(3, false);
  } else if (tag == "pumpin") {
    PlaySound(diamond);
    collect();
    pumpin();
  }
}

void mc::pumpin() { stageCoins = Saturating::Add(stageCoins, 3); }

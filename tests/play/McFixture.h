#pragma once
// A small game scene for the ball controller's tests: a Base with a tower of
// ring layers (two box pieces each, the first a plain piece and the second a
// hazard), a finish platform, and the ball with its effect slots, containers
// and sounds. Physics is installed only where a test asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "play/MainCamera.h"
#include "play/NewAddCoreText.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "tower/Base.h"
#include "ui/Loading.h"

class McFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kSpacing = 15;
  // Slots of skinEffectList as a skin hands them over, by number, so that a wrong slot in the ball
  // controller fails here instead of agreeing with itself.
  static constexpr int kSmallTrail = 2;
  static constexpr int kFireTrail = 3;
  static constexpr int kShield = 6;

  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Time::SetFixedDeltaTime(kFrame);
    Random::InitState(3);
    ResetClassWide();
  }

  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
    ResetClassWide();
  }

  static void ResetClassWide() { ClassState::ResetAll(); }

  // A piece of a layer: a flat box with a mesh, turned so its forward axis points along +x or -x.
  GameObject* AddPiece(GameObject* layer, const char* tag, float x) {
    GameObject* piece = GameObject::Create(std::string(layer->name()) + "/" + tag, layer->transform());
    piece->SetTag(tag);
    piece->transform()->SetLocalPosition({x, 0, 0});
    piece->transform()->SetLocalEulerAngles({0, x < 0 ? -90.0f : 90.0f, 0});
    piece->transform()->SetLocalScale({4, 1, 4});
    piece->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
    piece->AddComponent<MeshRenderer>();
    piece->AddComponent<BoxCollider>();
    return piece;
  }

  // Builds Base with `layers` ring layers between a first platform and the finish, and the ball above the top.
  void BuildScene(int layers, bool withPhysics = false) {
    if (withPhysics) PhysicsWorld::Install();
    GameObject* root = GameObject::Create("Base");
    base = root->AddComponent<Base>();
    Base::currentLevel = 0;
    for (int i = 0; i <= layers; ++i) {
      GameObject* layer = GameObject::Create(i == 0 ? "FirstPlatform" : "Layer" + std::to_string(i));
      layer->transform()->SetPosition({0, -kSpacing * static_cast<float>(i), 0});
      AddPiece(layer, "Untagged", -3);
      AddPiece(layer, "Fail", 3);
      base->platforms.push_back(layer);
    }
    GameObject* finish = GameObject::Create("FinishPlatform");
    finish->SetTag("Finish");
    finish->transform()->SetPosition({0, -kSpacing * static_cast<float>(layers + 1), 0});
    GameObject* slab = GameObject::Create("FinishSlab", finish->transform());
    slab->SetTag("Finish");
    slab->transform()->SetLocalScale({20, 1, 20});
    slab->AddComponent<BoxCollider>();
    base->platforms.push_back(finish);

    ball = GameObject::Create("ball");
    ball->SetTag("mc");
    ball->transform()->SetPosition({-3, 5, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    body = ball->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotation);
    material = std::make_shared<PhysicMaterial>("ball");
    material->SetFriction(0);
    sphere->SetSharedMaterial(material);
    ball_ = ball->AddComponent<mc>();
    ball_->mat = material;
    ball_->startDrag = 0.5f;
    ball_->finalDrag = 1.5f;
    ball_->wEffS = GameObject::Create("wEffS");
    ball_->wEffM = GameObject::Create("wEffM", ball->transform());
    ball_->wPlatforms = GameObject::Create("wPlatforms");
    for (int slot = 0; slot < 9; ++slot) {
      const bool onBall = slot == kSmallTrail || slot == kFireTrail || slot == kShield;
      GameObject* effect = GameObject::Create("effect" + std::to_string(slot), onBall ? ball->transform() : nullptr);
      effect->SetActive(false);
      ball_->skinEffectList.push_back(effect);
    }
    ball_->psFlash = GameObject::Create("psFlash", ball->transform());
    ball_->psFlash->SetActive(false);
    for (Ref<AudioSource>* s : {&ball_->pass, &ball_->splash, &ball_->death, &ball_->gold, &ball_->diamond,
                                &ball_->crown, &ball_->openg, &ball_->gbreak, &ball_->sbreak})
      *s = GameObject::Create("sound", ball->transform())->AddComponent<AudioSource>();
    GameObject* popups = GameObject::Create("scorePopups");
    popupList = popups->AddComponent<NewAddCoreText>();
    GameObject* popup = GameObject::Create("popup");
    popup->SetActive(false);
    popupList->popupTemplate = popup;
    ball_->m_newAddCoreText = popupList;
    Engine::Tick(kFrame);  // Start of everything
    ball_->stat = mc::PLAYING;
  }

  // The ball's sounds, in the order of their fields.
  std::vector<AudioSource*> Sounds() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>* s : {&ball_->pass, &ball_->splash, &ball_->death, &ball_->gold, &ball_->diamond,
                                      &ball_->crown, &ball_->openg, &ball_->gbreak, &ball_->sbreak})
      out.push_back(s->get());
    return out;
  }

  // Gives every sound of the ball a clip on the null sound device, so a sound that plays reads as playing.
  void GiveSoundsClips() {
    AudioSystem::Install();
    for (AudioSource* s : Sounds()) s->SetClip(AudioClip::Create("tone", std::vector<float>(44100, 0.25f), 1, 44100));
  }

  // The scene's "Main Camera", whose viewport a smash shakes.
  MainCamera* AddMainCamera() {
    GameObject* go = GameObject::Create(MainCamera::kObjectName);
    go->AddComponent<Camera>();
    auto* cam = go->AddComponent<MainCamera>();
    cam->mc = ball;
    return cam;
  }

  // Copies of an effect template (they keep its name) under a container.
  static int CopiesUnder(const Ref<GameObject>& container, const std::string& name) {
    int n = 0;
    for (Transform* c : container->transform()->children()) n += c->name() == name;
    return n;
  }

  GameObject* Layer(int i) const { return base->platforms[static_cast<std::size_t>(i)].get(); }
  GameObject* Piece(int layer, int index) const { return Layer(layer)->transform()->GetChild(index)->gameObject(); }
  GameObject* Slot(int slot) const { return ball_->skinEffectList[static_cast<std::size_t>(slot)].get(); }

  // A contact of the ball with a collider, delivered as the physics step does.
  void Touch(GameObject* piece) {
    Collision c;
    c.collider = piece->GetComponent<Collider>();
    ball_->OnCollisionEnter(c);
  }

  // Puts the ball just below a layer and runs one frame, so the pass check sees it.
  void DropBelow(int layer) {
    ball->transform()->SetPosition({-3, Layer(layer)->transform()->position().y - 1, 0});
    Engine::Tick(kFrame);
  }

  Base* base = nullptr;
  GameObject* ball = nullptr;
  mc* ball_ = nullptr;
  Rigidbody* body = nullptr;
  std::shared_ptr<PhysicMaterial> material;
  NewAddCoreText* popupList = nullptr;
};

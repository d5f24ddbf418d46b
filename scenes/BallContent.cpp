/*
 * Assembles the ball and the scene objects that serve it, and stores references to them in the
 * ball's controller. Build keeps the ball inactive while the helpers attach the shadow, effects,
 * sounds and skins, and switches it on last. The theme object and the main camera are looked up by
 * name, so they have to be in the scene before Build runs. Effect configures the particle systems,
 * both those placed directly and those inside the burst templates, so a change there reaches all
 * of them.
 */
#include "scenes/BallContent.h"

#include <memory>
#include <string>

#include "core/PrefKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "scenes/BallSpot.h"
#include "scenes/SkinContent.h"
#include "services/Debug.h"
#include "tower/ChangeThemes.h"
#include "tower/colorManager.h"

namespace {
const Color kBall = Colors::FromBytes(0xff, 0x4f, 0x7b);
const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kFire = Colors::FromBytes(0xff, 0x8a, 0x1e);
const Color kIce = Colors::FromBytes(0x7f, 0xe8, 0xff);
const Color kWhite = Colors::white;

std::shared_ptr<Material> ParticleMaterial(bool additive) {
  return std::make_shared<Material>(Shader::Find(additive ? "Particles/Additive" : "Particles/Alpha Blended"));
}

// A particle effect; a burst when count > 0 and rate is 0, else a looping stream.
ParticleSystem* Effect(GameObject* go, const Color& color, float size, float speed, float life, int burst, float rate,
                       bool additive = true) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.startColor = color;
  ps->main.startSize = size;
  ps->main.startSpeed = speed;
  ps->main.startLifetime = life;
  // A stream repeats in cycles of one second; a burst runs once, for as long as its particles
  // live.
  ps->main.loop = rate > 0;
  ps->main.duration = rate > 0 ? 1 : life;
  // A stream holds about rate times life particles, 50 * 0.5 = 25 for psFlash, and the largest
  // single burst is 80, so 200 leaves room.
  ps->main.maxParticles = 200;
  // In world space particles stay where they were emitted, so a moving ball leaves them behind as
  // a trail.
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->emission.rateOverTime = rate;
  if (burst > 0) ps->emission.bursts = {{0, burst}};
  ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
  ps->shape.radius = 0.4f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = color;
  // Keeping the same red, green and blue and dropping only alpha fades the particle out without
  // shifting its hue.
  ps->colorOverLifetime.end = Color(color.r, color.g, color.b, 0);
  ps->sizeOverLifetime.enabled = true;
  ps->SetMaterial(ParticleMaterial(additive));
  return ps;
}

// A burst template: built once, copied where an event happens.
GameObject* BurstTemplate(const std::string& name, const Color& color, float size, float speed, int count) {
  // The name is the key: a second call with a name already registered gets the existing template,
  // whatever colour, size or count it passes. The builder captures by value because it may run
  // after this call's arguments are gone.
  if (!Resources::HasTemplate(name))
    Resources::RegisterTemplate(
        name, [color, size, speed, count](GameObject& root) { Effect(&root, color, size, speed, 0.5f, count, 0); });
  return Resources::LoadTemplate(name);
}

// An effect that lives on the ball and is switched on and off (trails, shield).
GameObject* OnBall(const char* name, Transform* ball) {
  GameObject* go = GameObject::Create(name, ball);
  go->SetActive(false);
  return go;
}

void AddSounds(mc& ball, Transform* parent) {
  struct Sound {
    Ref<AudioSource> mc::*field;
    const char* clip;
  };
  // Each row ties a controller field to its clip through a member pointer, so a new sound needs
  // only a new row. The clip path also names the source's object.
  const Sound sounds[] = {{&mc::pass, "sounds/pass"}, {&mc::splash, "sounds/splash"},   {&mc::death, "sounds/death"},
                          {&mc::gold, "sounds/coin"}, {&mc::diamond, "sounds/diamond"}, {&mc::crown, "sounds/crown"},
                          {&mc::openg, "sounds/win"}, {&mc::gbreak, "sounds/break1"},   {&mc::sbreak, "sounds/break2"}};
  GameObject* holder = GameObject::Create("Sounds", parent);
  for (const Sound& s : sounds) {
    auto* source = GameObject::Create(s.clip, holder->transform())->AddComponent<AudioSource>();
    auto clip = AudioClip::Load(s.clip);
    if (!clip || clip->samples() == 0) Debug::LogWarning(std::string("BallContent: sound ") + s.clip + " is missing");
    // A missing clip is only warned about: the source is still created and assigned, so the
    // controller's field is set either way. The move has to follow the check, which reads the
    // clip.
    source->SetClip(std::move(clip));
    ball.*(s.field) = source;
  }
}

// The ball's shadow on the piece under it, a soft dark disc lying on the surface.
void BuildSpot(GameObject* ballObject) {
  // The spot has no parent, so it inherits neither the ball's scale nor its motion; BallSpot
  // places and sizes it in world units.
  GameObject* spot = GameObject::Create("spot");
  // The quad stands upright by default; a quarter turn about x lays it flat.
  spot->transform()->SetEulerAngles({90, 0, 0});
  spot->AddComponent<MeshFilter>(MeshPrimitives::Quad());
  // BallSpot rewrites this material's alpha as the ball rises and falls, so the spot needs a
  // material of its own; a shared one would fade other objects too.
  auto shade = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"), Colors::FromBytes(0x1a, 0x0e, 0x2e));
  shade->SetMainTexture(ParticleSystem::DefaultTexture());
  auto* disc = spot->AddComponent<MeshRenderer>(std::move(shade));
  // Stays off until BallSpot finds a surface below the ball.
  disc->SetEnabled(false);
  auto* follow = spot->AddComponent<BallSpot>();
  follow->ball = ballObject;
  follow->disc = disc;
  // In world units this is 0.5 * 1.816 = 0.908. BallSpot subtracts it from the centre's height, so
  // a ball resting on a piece counts as height 0 and gets the full-sized disc.
  follow->ballRadius = 0.5f * BallContent::kBallScale;
  // The soft edge fades out early: a disc half as wide again as the ball reads about as wide as the ball.
  follow->size = 1.5f * BallContent::kBallScale;
}

void BuildEffects(mc& ball, GameObject* ballObject) {
  Transform* t = ballObject->transform();
  GameObject* splash = GameObject::Create("psSplash", t);
  ball.psSplash = Effect(splash, kWhite, 0.4f, 5, 0.3f, 8, 0);
  // Activating the ball must not set this splash off; it waits until it is played.
  ball.psSplash->main.playOnAwake = false;
  GameObject* glow = GameObject::Create("psGlow", t);
  ball.psGlow = Effect(glow, kFire, 2.2f, 0, 0.3f, 0, 20);
  // A looping stream is held back by switching its object off instead.
  glow->SetActive(false);
  GameObject* flash = OnBall("psFlash", t);
  Effect(flash, kIce, 0.8f, 2, 0.5f, 0, 50);
  ball.psFlash = flash;
  GameObject* bat = GameObject::Create("wBatEffect", t);
  ball.wBatEffect = Effect(bat, Colors::FromBytes(0x8a, 0x3c, 0xff), 0.7f, 7, 0.6f, 30, 0);
  GameObject* fireworks = GameObject::Create("wFireworks", t);
  ball.wFireworks = Effect(fireworks, kGold, 0.6f, 14, 1.0f, 80, 0);
  // A smash throws a wider, hotter splash than a landing.
  GameObject* smash = GameObject::Create("extraSplash", t);
  ball.extraSplash = Effect(smash, kFire, 0.5f, 9, 0.4f, 24, 0);
  ball.extraSplash->main.playOnAwake = false;
  ball.psPickup = BurstTemplate("BallPickupBurst", kWhite, 0.7f, 10, 20);

  // Collecting pickups: 1 boost, 2 flash, 3 coin, 4 diamond, 5 crown.
  ball.wScenceEffect = {nullptr,
                        BurstTemplate("SceneBoost", kFire, 1.0f, 14, 40),
                        BurstTemplate("SceneFlash", kIce, 1.0f, 14, 40),
                        BurstTemplate("SceneCoin", kGold, 0.6f, 8, 18),
                        BurstTemplate("SceneDiamond", Colors::FromBytes(0x6f, 0xd8, 0xff), 0.6f, 8, 18),
                        BurstTemplate("SceneCrown", Colors::FromBytes(0xff, 0xe0, 0x70), 0.7f, 9, 22)};
  // One per level type: normal, reward and depth levels.
  ball.endScenceEffect = {BurstTemplate("EndNormal", kBall, 1.0f, 10, 40),
                          BurstTemplate("EndReward", kGold, 1.0f, 10, 40),
                          BurstTemplate("EndDepth", kIce, 1.0f, 10, 40)};
  // In the same order as endScenceEffect: normal, reward, depth.
  ball.randomScenceEffect = {BurstTemplate("RandomNormal", kWhite, 0.3f, 4, 6),
                             BurstTemplate("RandomReward", kGold, 0.35f, 4, 8),
                             BurstTemplate("RandomDepth", kIce, 0.35f, 4, 8)};
}

// Ambient motes in front of and behind the tower, one pair per level type.
void BuildSceneEffects(mc& ball) {
  const Color tints[] = {Colors::FromBytes(0xff, 0xff, 0xff, 0x80), Colors::FromBytes(0xff, 0xd5, 0x4a, 0x90),
                         Colors::FromBytes(0x7f, 0xe8, 0xff, 0x90)};
  GameObject* holder = GameObject::Create("ScenceEffects");
  // Front and back are appended in the same pass, so entry k of both lists belongs to the same
  // level type.
  for (const Color& c : tints) {
    GameObject* front = GameObject::Create("front", holder->transform());
    front->transform()->SetLocalPosition({0, 0, -20});
    // Replaces the 0.4 radius Effect sets for ball-sized effects, spreading the motes over the
    // view. About 4 * 6 = 24 are alive at once.
    Effect(front, c, 0.25f, 0.4f, 6, 0, 4)->shape.radius = 14;
    front->SetActive(false);
    ball.frontScenceEffect.emplace_back(front);
    GameObject* back = GameObject::Create("back", holder->transform());
    back->transform()->SetLocalPosition({0, 0, 15});
    Effect(back, c, 0.5f, 0.3f, 8, 0, 3)->shape.radius = 20;
    back->SetActive(false);
    ball.backScenceEffect.emplace_back(back);
  }
}
}  // namespace

GameObject* BallContent::Build() {
  // Until the home menu offers the switch, a first start plays with sound.
  if (!PlayerPrefs::HasKey(PrefKeys::soundsOn)) PlayerPrefs::SetInt(PrefKeys::soundsOn, 1);
  // Applies to the whole scene, not just the ball. Before drag, a bounce at speed 60 rises 60 * 60
  // / (2 * 200) = 9 units and lasts 2 * 60 / 200 = 0.6 s.
  Physics::SetGravity({0, kGravity, 0});

  GameObject* ballObject = GameObject::Create("mc");
  ballObject->SetTag(mc::kTag);
  // Held inactive so that the controller and the skins wake only at the end, with every field
  // below already filled.
  ballObject->SetActive(false);
  Transform* t = ballObject->transform();
  t->SetPosition(kStartPosition);
  t->SetLocalScale(glm::vec3(kBallScale));

  auto material = std::make_shared<PhysicMaterial>("ball");
  material->SetBounciness(0.4f);
  material->SetFriction(0);
  auto* collider = ballObject->AddComponent<SphereCollider>();
  collider->SetRadius(0.5f);
  collider->SetSharedMaterial(material);
  auto* body = ballObject->AddComponent<Rigidbody>();
  body->SetMass(1);
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
  // At speed 60 a physics step of 0.02 s would cover 1.2 units, more than the ball's radius of
  // 0.908, so checking only the end positions could miss a thin piece.
  body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  // Smooths the drawn position between physics steps, which would otherwise show as jitter in a
  // camera that follows the ball.
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);

  auto* ball = ballObject->AddComponent<mc>();
  ball->mat = material;
  ball->startDrag = kStartDrag;
  ball->finalDrag = kFinalDrag;
  // This container is the ball's child and moves with it; the next two are scene roots, so what
  // they hold stays put as the ball falls.
  ball->wEffM = GameObject::Create("wEffM", t);
  ball->wEffS = GameObject::Create("wEffS");
  ball->wPlatforms = GameObject::Create("wPlatforms");
  // Without a theme object the field stays unset and no warning is logged, so users of
  // colorSchemen check it first, as the start gate does.
  if (GameObject* scheme = GameObject::Find(ChangeThemes::kObjectName))
    ball->colorSchemen = scheme->GetComponent<colorManager>();
  BuildSpot(ballObject);
  BuildEffects(*ball, ballObject);
  BuildSceneEffects(*ball);
  AddSounds(*ball, t);
  // The skin models are the ball's look; the one shown hands its nine effects to the controller as it wakes.
  SkinContent::Build(t);

  if (GameObject* cam = GameObject::Find(MainCamera::kObjectName)) {
    MainCamera* follow = cam->GetComponent<MainCamera>();
    // A follow component already on the camera is reused, since a second one would drive the same
    // camera.
    if (!follow) follow = cam->AddComponent<MainCamera>();
    follow->mc = ballObject;
    follow->Yoffset = kCameraYoffset;
  } else {
    Debug::LogWarning("BallContent: no \"Main Camera\" to follow the ball");
  }
  ballObject->SetActive(true);
  return ballObject;
}

#include "scenes/SkinContent.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "play/ActiveSkinEffect.h"
#include "play/SkinsListInfo.h"
#include "scenes/SkinEffects.h"
#include "scenes/SkinMeshes.h"
#include "scenes/SkinTextures.h"

namespace {
constexpr float kRadius = 0.5f;

using Points = std::vector<std::pair<float, float>>;

std::shared_ptr<Material> Glossy(const Color& c, std::shared_ptr<Texture2D> texture = nullptr, float shine = 0.7f,
                                 const Color& specular = Color(1, 1, 1, 1)) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", specular);
  m->SetFloat("_Shininess", shine);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

GameObject* Part(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(m));
  return go;
}

GameObject* Ball(Transform* parent, std::shared_ptr<Material> m, float radius = kRadius) {
  return Part(parent, "Ball", SkinMeshes::Sphere(radius), std::move(m));
}

// The squash and stretch of one state: keys of the Body's height scale; its
// width follows so the volume stays, and it sinks so its bottom stays put.
std::shared_ptr<AnimationClip> Squash(const char* name, const Points& height) {
  auto clip = std::make_shared<AnimationClip>(name);
  Points width, sink;
  for (const auto& [t, h] : height) {
    width.emplace_back(t, 1 / std::sqrt(h));
    sink.emplace_back(t, (h - 1) * kRadius);
  }
  clip->SetCurve("Body", "localScale.y", AnimationCurve::Smooth(height));
  clip->SetCurve("Body", "localScale.x", AnimationCurve::Smooth(width));
  clip->SetCurve("Body", "localScale.z", AnimationCurve::Smooth(width));
  clip->SetCurve("Body", "localPosition.y", AnimationCurve::Smooth(sink));
  return clip;
}

void AddStates(Animator& a) {
  a.AddState("stand", 0.45f, false, {}, Squash("stand", {{0, 0.72f}, {0.12f, 1.12f}, {0.25f, 0.96f}, {0.45f, 1}}));
  a.AddState("jump", 0.4f, false, "stand", Squash("jump", {{0, 1}, {0.1f, 1.18f}, {0.4f, 1}}));
  a.AddState("squash", 0.25f, false, "stand", Squash("squash", {{0, 1}, {0.08f, 0.6f}, {0.25f, 0.8f}}));
  a.AddState("dash", 0.3f, true, {}, Squash("dash", {{0, 1.2f}, {0.15f, 1.26f}, {0.3f, 1.2f}}));
  a.AddState("die", 0.3f, false, {}, Squash("die", {{0, 1}, {0.1f, 0.4f}, {0.3f, 0.5f}}));
  a.SetDefaultState("stand");
}

// A soft glow and licking flames that ride with the fire ball.
void Flames(Transform* body) {
  auto* flames = GameObject::Create("flames", body)->AddComponent<ParticleSystem>();
  flames->transform()->SetLocalEulerAngles({-90, 0, 0});
  flames->main.startLifetime = 0.35f;
  flames->main.startSpeed = 2.5f;
  flames->main.startSize = 0.55f;
  flames->main.startColor = Colors::FromBytes(255, 170, 40);
  flames->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  flames->main.maxParticles = 40;
  flames->emission.rateOverTime = 60;
  flames->shape.angle = 30;
  flames->shape.radius = 0.35f;
  flames->colorOverLifetime.enabled = true;
  flames->colorOverLifetime.end = Color(1, 0.3f, 0.1f, 0);
  flames->sizeOverLifetime.enabled = true;
  flames->sizeOverLifetime.end = 0.1f;
  auto* glow = GameObject::Create("glow", body)->AddComponent<ParticleSystem>();
  glow->main.startLifetime = 0.5f;
  glow->main.startSpeed = 0;
  glow->main.startSize = 1.9f;
  glow->main.startColor = Color(1, 0.5f, 0.1f, 0.45f);
  glow->main.maxParticles = 8;
  glow->emission.rateOverTime = 10;
  glow->shape.shapeType = ParticleSystem::ShapeType::Point;
  glow->colorOverLifetime.enabled = true;
  glow->colorOverLifetime.start = Color(1, 1, 1, 0);
  glow->colorOverLifetime.end = Color(1, 1, 1, 0);
}

void BuildBody(int skin, Transform* body, const SkinPalette& s) {
  switch (skin) {
    case 0:
      Ball(body, Glossy(s.body, nullptr, 0.85f));
      break;
    case 1:
      Ball(body, Glossy(Colors::white, SkinTextures::Striped(), 0.8f));
      break;
    case 2: {
      Ball(body, Glossy(Colors::white, SkinTextures::MarbleCore(), 0.6f), 0.3f)->SetName("Core");
      auto glass = Glossy(s.body, nullptr, 0.95f);
      glass->SetBlend(Shader::Blend::Alpha);
      Ball(body, glass);
      break;
    }
    case 3:
      Ball(body, Glossy(Colors::white, SkinTextures::Chrome(), 0.95f));
      break;
    case 4:
      Ball(body, Glossy(Colors::white, SkinTextures::Face(s.body), 0.6f, Color(0.6f, 0.6f, 0.6f, 1)));
      break;
    case 5: {
      Ball(body, Glossy(Colors::white, SkinTextures::Planet(), 0.4f, Color(0.3f, 0.3f, 0.3f, 1)), 0.42f);
      GameObject* ring = Part(body, "Ring", SkinMeshes::Ring(0.55f, 0.86f), Glossy(s.accent, nullptr, 0.5f));
      ring->transform()->SetLocalEulerAngles({-18, 0, 14});
      break;
    }
    case 6: {
      auto lava = std::make_shared<Material>(Shader::Find("Unlit/Texture"), Colors::white);
      lava->SetMainTexture(SkinTextures::Lava());
      Ball(body, lava);
      Flames(body);
      break;
    }
    default: {
      Ball(body, Glossy(Colors::white, SkinTextures::Vampire(), 0.6f, Color(0.5f, 0.4f, 0.6f, 1)));
      break;
    }
  }
}

// The bat form: a small round body with pointed ears and two flapping wings.
void BuildBatman(GameObject& root) {
  GameObject* body = GameObject::Create("Body", root.transform());
  Ball(body->transform(), Glossy(Colors::white, SkinTextures::Vampire(), 0.5f), 0.3f);
  auto dark = Glossy(Colors::FromBytes(70, 35, 95), nullptr, 0.4f, Color(0.3f, 0.2f, 0.3f, 1));
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ear = Part(body->transform(), side < 0 ? "EarL" : "EarR", SkinMeshes::Cone(0.08f, 0.18f), dark);
    ear->transform()->SetLocalPosition({side * 0.14f, 0.22f, 0});
    ear->transform()->SetLocalEulerAngles({0, 0, -side * 15});
    GameObject* wing = Part(body->transform(), side < 0 ? "WingL" : "WingR", SkinMeshes::Wing(0.7f), dark);
    wing->transform()->SetLocalPosition({side * 0.2f, 0.02f, 0.05f});
    wing->transform()->SetLocalScale({side, 1, 1});
  }
  auto fly = std::make_shared<AnimationClip>("fly");
  for (float side : {-1.0f, 1.0f}) {
    const std::string path = side < 0 ? "Body/WingL" : "Body/WingR";
    fly->SetCurve(path, "localEulerAngles.z",
                  AnimationCurve::Smooth({{0, side * 30}, {0.12f, side * -25}, {0.24f, side * 30}}));
  }
  fly->SetCurve("Body", "localPosition.y", AnimationCurve::Smooth({{0, 0.05f}, {0.12f, -0.05f}, {0.24f, 0.05f}}));
  auto* animator = root.AddComponent<Animator>();
  animator->AddState("fly", 0.24f, true, {}, fly);
  animator->SetDefaultState("fly");
}

void BuildModel(int skin, GameObject& root) {
  const SkinPalette& s = SkinContent::Palettes()[static_cast<std::size_t>(skin)];
  GameObject* body = GameObject::Create("Body", root.transform());
  BuildBody(skin, body->transform(), s);
  AddStates(*root.AddComponent<Animator>());
  auto* effects = root.AddComponent<ActiveSkinEffect>();
  Ref<GameObject>* slots[SkinEffects::kSlots] = {
      &effects->_littlePot,    &effects->_largePot,     &effects->_littleChongCi,
      &effects->_bigChongCi,   &effects->_GloalColor,   &effects->_EndEffect,
      &effects->_ReviveEffect, &effects->_FinishEffect, &effects->_BoomEffect};
  for (int slot = 0; slot < SkinEffects::kSlots; ++slot)
    if (!SkinEffects::OnBall(slot)) *slots[slot] = Resources::LoadTemplate(SkinEffects::TemplateName(skin, slot));
}
}  // namespace

const std::array<SkinPalette, SkinContent::kSkinModels>& SkinContent::Palettes() {
  static const std::array<SkinPalette, kSkinModels> palettes{{
      {"classic", Colors::FromBytes(255, 196, 30), Colors::FromBytes(255, 120, 40), Colors::FromBytes(255, 214, 80)},
      {"striped", Colors::FromBytes(255, 84, 92), Colors::FromBytes(32, 170, 230), Colors::FromBytes(255, 140, 150)},
      {"glass", Color(0.75f, 0.92f, 1, 0.35f), Colors::FromBytes(255, 90, 200), Colors::FromBytes(110, 230, 255)},
      {"metal", Colors::FromBytes(190, 200, 215), Colors::FromBytes(90, 140, 215), Colors::FromBytes(200, 225, 255)},
      {"face", Colors::FromBytes(255, 160, 185), Colors::FromBytes(255, 230, 90), Colors::FromBytes(255, 130, 190)},
      {"planet", Colors::FromBytes(232, 170, 100), Colors::FromBytes(245, 225, 170), Colors::FromBytes(255, 190, 110)},
      {"fire", Colors::FromBytes(255, 110, 20), Colors::FromBytes(255, 220, 60), Colors::FromBytes(255, 150, 40)},
      {"vampire", Colors::FromBytes(130, 60, 170), Colors::FromBytes(150, 20, 40), Colors::FromBytes(220, 40, 90)},
  }};
  return palettes;
}

std::string SkinContent::ModelTemplateName(int skin) { return "Skin" + std::to_string(skin); }

void SkinContent::Register() {
  // Registering again would drop the built templates and paint every picture anew on each scene load.
  if (Resources::HasTemplate(kBatman)) return;
  for (int skin = 0; skin < kSkinModels; ++skin) {
    SkinEffects::Register(skin, Palettes()[static_cast<std::size_t>(skin)]);
    Resources::RegisterTemplate(ModelTemplateName(skin), [skin](GameObject& root) { BuildModel(skin, root); });
  }
  Resources::RegisterTemplate(kBatman, BuildBatman);
}

GameObject* SkinContent::Model(int skin, Transform* parent, Transform* effectParent) {
  GameObject* tpl = Resources::LoadTemplate(ModelTemplateName(skin));
  if (!tpl) return nullptr;
  GameObject* model = Instantiate(tpl, parent);
  auto* effects = model->GetComponent<ActiveSkinEffect>();
  Ref<GameObject>* onBall[] = {&effects->_littleChongCi, &effects->_bigChongCi, &effects->_ReviveEffect};
  const int slots[] = {2, 3, 6};
  for (int i = 0; i < 3; ++i) {
    GameObject* effect = Instantiate(Resources::LoadTemplate(SkinEffects::TemplateName(skin, slots[i])),
                                     effectParent ? effectParent : parent);
    effect->SetActive(false);
    *onBall[i] = effect;
  }
  return model;
}

GameObject* SkinContent::Build(Transform* ball) {
  Register();
  GameObject* list = GameObject::Create(SkinsListInfo::kObjectName, ball);
  // Inactive while it is filled: the list wakes, and shows a skin, only once every model exists.
  list->SetActive(false);
  auto* info = list->AddComponent<SkinsListInfo>();
  for (int skin = 0; skin < kSkinModels; ++skin) {
    GameObject* model = Model(skin, list->transform());
    model->SetActive(skin == 0);
    info->Skins.emplace_back(model);
  }
  GameObject* bat = Instantiate(Resources::LoadTemplate(kBatman), list->transform());
  bat->SetActive(false);
  info->Batman = bat;
  list->SetActive(true);
  return list;
}

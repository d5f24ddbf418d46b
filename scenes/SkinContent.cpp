/*
 * Builds the ball's skin models and hands out wired copies of them. Register stores one builder
 * per template; a model's builder makes a Body, an Animator whose clips squash that Body, and a
 * component holding the skin's effects. Six of the nine effects are shared as templates, while the
 * other three are copied along with each model copy, because they are switched on and off in
 * place. Model needs Register to have run, which Build sees to itself before it gathers the models
 * and the bat form in one list.
 */
#include "scenes/SkinContent.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "play/ActiveSkinEffect.h"
#include "play/SkinsListInfo.h"
#include "scenes/SkinBodies.h"
#include "scenes/SkinEffects.h"

namespace {
constexpr float kRadius = 0.5f;

using Points = std::vector<std::pair<float, float>>;

// The squash and stretch of one state: keys of the Body's height scale; its
// width follows so the volume stays, and it sinks so its bottom stays put.
std::shared_ptr<AnimationClip> Squash(const char* name, const Points& height) {
  // Width is 1 / sqrt(height) on both x and z, so width * width * height is 1 at each key. At
  // height 0.72 the width is 1.18 and the Body moves by (0.72 - 1) * 0.5 = -0.14, which keeps the
  // bottom of a ball of radius 0.5 in place. Heights have to be above 0 for the root and the
  // division to work.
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

// The length given for each state equals the time of its clip's last key, so change both together.
// The dash clip starts and ends at 1.2 and so joins up when repeated, while die ends at 0.5, half
// the ball's height.
void AddStates(Animator& a) {
  a.AddState("stand", 0.45f, false, {}, Squash("stand", {{0, 0.72f}, {0.12f, 1.12f}, {0.25f, 0.96f}, {0.45f, 1}}));
  a.AddState("jump", 0.4f, false, "stand", Squash("jump", {{0, 1}, {0.1f, 1.18f}, {0.4f, 1}}));
  a.AddState("squash", 0.25f, false, "stand", Squash("squash", {{0, 1}, {0.08f, 0.6f}, {0.25f, 0.8f}}));
  a.AddState("dash", 0.3f, true, {}, Squash("dash", {{0, 1.2f}, {0.15f, 1.26f}, {0.3f, 1.2f}}));
  a.AddState("die", 0.3f, false, {}, Squash("die", {{0, 1}, {0.1f, 0.4f}, {0.3f, 0.5f}}));
  a.SetDefaultState("stand");
}

// The bat form: its body and two flapping wings.
void BuildBatman(GameObject& root) {
  GameObject* body = GameObject::Create("Body", root.transform());
  SkinBodies::Bat(body->transform());
  auto fly = std::make_shared<AnimationClip>("fly");
  // The side flips the sign of the swing, so the wings beat as mirror images: at 0.12 s the left
  // one is at 25 degrees and the right one at -25. The paths rely on SkinBodies::Bat naming the
  // wings this way.
  for (float side : {-1.0f, 1.0f}) {
    const std::string path = side < 0 ? "Body/WingL" : "Body/WingR";
    fly->SetCurve(path, "localEulerAngles.z",
                  AnimationCurve::Smooth({{0, side * 30}, {0.12f, side * -25}, {0.24f, side * 30}}));
  }
  // Uses the wings' key times, so the body is lowest in the middle of a beat and back at its start
  // height when the clip ends.
  fly->SetCurve("Body", "localPosition.y", AnimationCurve::Smooth({{0, 0.05f}, {0.12f, -0.05f}, {0.24f, 0.05f}}));
  auto* animator = root.AddComponent<Animator>();
  animator->AddState("fly", 0.24f, true, {}, fly);
  animator->SetDefaultState("fly");
}

// Expects an id from 0 to 19, since the palette row is read without a check.
void BuildModel(int skin, GameObject& root) {
  const SkinPalette& s = SkinContent::Palettes()[static_cast<std::size_t>(skin)];
  // The clips made by Squash find their target by this name, so the two must agree.
  GameObject* body = GameObject::Create("Body", root.transform());
  SkinBodies::Build(skin, body->transform(), s);
  AddStates(*root.AddComponent<Animator>());
  auto* effects = root.AddComponent<ActiveSkinEffect>();
  // Listed in the order of SkinEffects::kFields, since the loop below uses the slot number for
  // both the field and the template name.
  Ref<GameObject>* slots[SkinEffects::kSlots] = {
      &effects->_littlePot,    &effects->_largePot,     &effects->_littleChongCi,
      &effects->_bigChongCi,   &effects->_GloalColor,   &effects->_EndEffect,
      &effects->_ReviveEffect, &effects->_FinishEffect, &effects->_BoomEffect};
  // Slots 2, 3 and 6 stay unset here, because Model gives each copy its own objects for them.
  for (int slot = 0; slot < SkinEffects::kSlots; ++slot)
    if (!SkinEffects::OnBall(slot)) *slots[slot] = Resources::LoadTemplate(SkinEffects::TemplateName(skin, slot));
}
}  // namespace

const std::array<SkinPalette, SkinContent::kSkinModels>& SkinContent::Palettes() {
  // A row's position is the skin id that template names, icons and the bat form go by, so a row
  // put in the middle would shift all later skins. The table is made on the first call and then
  // shared by reference.
  static const std::array<SkinPalette, kSkinModels> palettes{{
      {"classic", Colors::FromBytes(255, 196, 30), Colors::FromBytes(255, 120, 40), Colors::FromBytes(255, 214, 80)},
      {"striped", Colors::FromBytes(255, 84, 92), Colors::FromBytes(32, 170, 230), Colors::FromBytes(255, 140, 150)},
      {"glass", Color(0.75f, 0.92f, 1, 0.35f), Colors::FromBytes(255, 90, 200), Colors::FromBytes(110, 230, 255)},
      {"metal", Colors::FromBytes(190, 200, 215), Colors::FromBytes(90, 140, 215), Colors::FromBytes(200, 225, 255)},
      {"face", Colors::FromBytes(255, 160, 185), Colors::FromBytes(255, 230, 90), Colors::FromBytes(255, 130, 190)},
      {"planet", Colors::FromBytes(232, 170, 100), Colors::FromBytes(245, 225, 170), Colors::FromBytes(255, 190, 110)},
      {"fire", Colors::FromBytes(255, 110, 20), Colors::FromBytes(255, 220, 60), Colors::FromBytes(255, 150, 40)},
      {"vampire", Colors::FromBytes(130, 60, 170), Colors::FromBytes(150, 20, 40), Colors::FromBytes(220, 40, 90)},
      {"driller", Colors::FromBytes(120, 126, 138), Colors::FromBytes(255, 150, 20), Colors::FromBytes(255, 190, 80)},
      {"magma core", Colors::FromBytes(74, 48, 42), Colors::FromBytes(255, 110, 20), Colors::FromBytes(255, 140, 40)},
      {"buddy", Colors::FromBytes(176, 112, 64), Colors::FromBytes(250, 222, 180), Colors::FromBytes(255, 205, 150)},
      {"lucky star", Colors::FromBytes(255, 226, 60), Colors::FromBytes(255, 120, 170),
       Colors::FromBytes(255, 240, 130)},
      {"gold", Colors::FromBytes(226, 166, 36), Colors::FromBytes(255, 235, 150), Colors::FromBytes(255, 215, 90)},
      {"diamond", Colors::FromBytes(205, 235, 255), Colors::FromBytes(255, 255, 255), Colors::FromBytes(180, 230, 255)},
      {"galaxy", Colors::FromBytes(40, 30, 110), Colors::FromBytes(230, 80, 200), Colors::FromBytes(140, 120, 255)},
      {"crystal", Colors::FromBytes(60, 200, 190), Colors::FromBytes(170, 250, 240), Colors::FromBytes(100, 255, 230)},
      {"jade", Colors::FromBytes(50, 160, 100), Colors::FromBytes(230, 190, 70), Colors::FromBytes(140, 240, 170)},
      {"phoenix", Colors::FromBytes(220, 45, 35), Colors::FromBytes(255, 180, 40), Colors::FromBytes(255, 110, 40)},
      {"abyss", Colors::FromBytes(20, 30, 60), Colors::FromBytes(70, 255, 230), Colors::FromBytes(60, 230, 255)},
      {"legend", Colors::FromBytes(255, 90, 170), Colors::FromBytes(90, 200, 255), Colors::FromBytes(255, 220, 80)},
  }};
  return palettes;
}

std::string SkinContent::ModelTemplateName(int skin) { return "Skin" + std::to_string(skin); }

void SkinContent::Register() {
  // Registering again would drop the built templates and paint every picture anew on each scene load.
  if (Resources::HasTemplate(kBatman)) return;
  for (int skin = 0; skin < kSkinModels; ++skin) {
    // Effects go first, as a model's builder loads six of them by name.
    SkinEffects::Register(skin, Palettes()[static_cast<std::size_t>(skin)]);
    // The id is captured by value, so the stored builder does not depend on the loop variable.
    Resources::RegisterTemplate(ModelTemplateName(skin), [skin](GameObject& root) { BuildModel(skin, root); });
  }
  // Registered last because the early return looks for this name: once it is found, the loop above
  // has run to its end.
  Resources::RegisterTemplate(kBatman, BuildBatman);
}

GameObject* SkinContent::Model(int skin, Transform* parent, Transform* effectParent) {
  GameObject* tpl = Resources::LoadTemplate(ModelTemplateName(skin));
  if (!tpl) return nullptr;
  GameObject* model = Instantiate(tpl, parent);
  auto* effects = model->GetComponent<ActiveSkinEffect>();
  // Runs in step with the slot numbers below, and both must cover the slots of
  // SkinEffects::OnBall; one left out here would stay unset in the copies.
  Ref<GameObject>* onBall[] = {&effects->_littleChongCi, &effects->_bigChongCi, &effects->_ReviveEffect};
  const int slots[] = {2, 3, 6};
  for (int i = 0; i < 3; ++i) {
    GameObject* effect = Instantiate(Resources::LoadTemplate(SkinEffects::TemplateName(skin, slots[i])),
                                     effectParent ? effectParent : parent);
    // Hidden until something switches it on. By default it is a sibling of the model, so switching
    // the model off does not switch the effect off.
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
    // With no effectParent given, the on-ball effects land directly under the list, three for each
    // model and 60 in all.
    GameObject* model = Model(skin, list->transform());
    model->SetActive(skin == 0);
    // Added in id order, so the index in Skins is the skin id.
    info->Skins.emplace_back(model);
  }
  GameObject* bat = Instantiate(Resources::LoadTemplate(kBatman), list->transform());
  bat->SetActive(false);
  info->Batman = bat;
  list->SetActive(true);
  return list;
}

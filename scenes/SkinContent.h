#pragma once
#include <array>
#include <string>

#include "scenes/SkinPalette.h"

class GameObject;
class Transform;

// The ball's skin models with their effects: model templates "Skin0" …
// "Skin19", one per row of the skin table (each with its ActiveSkinEffect and an Animator whose states
// squash and stretch the model), the bat form "Batman" of skin 7, the nine
// effect templates of every skin (SkinEffects), and the "SkinsList" tree that
// the game scene hangs on the ball. Models have radius 0.5 and face -z.
class SkinContent final {
 public:
  static constexpr int kSkinModels = 20;
  // The skin with a bat form.
  static constexpr int kBatSkin = 7;
  static constexpr const char* kBatman = "Batman";
  // The states of every model's Animator; "stand" is the landing squash the ball plays on each effect.
  static constexpr std::array<const char*, 5> kStates{"stand", "jump", "squash", "dash", "die"};

  // Colours of each skin, by id: classic, striped, glass, metal, face, planet, fire, vampire, driller,
  // magma core, buddy, lucky star, gold, diamond, galaxy, crystal, jade, phoenix, abyss, legend.
  static const std::array<SkinPalette, kSkinModels>& Palettes();
  // "Skin" + id.
  static std::string ModelTemplateName(int skin);
  // Registers the model, bat and effect templates (safe to call more than once).
  static void Register();
  // A copy of skin model id under parent with its nine effects wired: the
  // copied ones point at the effect templates, the trails and the shield are
  // hidden copies placed under effectParent (the model's parent when null).
  static GameObject* Model(int skin, Transform* parent, Transform* effectParent = nullptr);
  // Builds "SkinsList" under the ball: every model (only skin 0 shown), the
  // hidden bat form and the on-ball effects. Call it once the ball carries
  // its controller: the list shows the last seen skin and hands it to the ball as it wakes.
  static GameObject* Build(Transform* ball);
};

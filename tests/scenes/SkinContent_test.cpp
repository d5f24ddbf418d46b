/*
 * Checks the skin models and their effects without drawing anything: what each model carries, how
 * its particles behave over time, and how the list on the ball hands the worn skin's effects to
 * the ball's mc component. SkinContent::Register in SetUp provides the templates that the tests
 * then copy or look up by skin and slot. Slot numbers tie everything together: the same index
 * picks an effect from Slots, from a template name and from the controller's skinEffectList.
 */
#include "scenes/SkinContent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Config.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "play/ActiveSkinEffect.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "scenes/SkinEffects.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class SkinContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences are kept in memory, so a test neither reads nor changes saved ones.
    PlayerPrefs::OpenInMemory();
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    SkinContent::Register();
  }
  void TearDown() override {
    Engine::Shutdown();
    Config::Reset();
    PlayerPrefs::Close();
  }

  // Adds up live particles over the whole subtree, inactive children included, because an effect
  // may spread its particles over several systems.
  static int Particles(GameObject* root) {
    int n = 0;
    for (ParticleSystem* p : root->GetComponentsInChildren<ParticleSystem>(true)) n += p->particleCount();
    return n;
  }
  // Advances the engine in steps of 1/60 s, so particles age as they would frame by frame; Run(3)
  // is about 180 ticks.
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Engine::Tick(kFrame);
  }
  // The order here is the slot numbering the tests rely on: 3 is _bigChongCi, 4 the stain
  // _GloalColor, 7 _FinishEffect. Moving an entry would compare effects with the wrong templates
  // and list places.
  static std::vector<Ref<GameObject>> Slots(const ActiveSkinEffect& fx) {
    return {fx._littlePot, fx._largePot,     fx._littleChongCi, fx._bigChongCi, fx._GloalColor,
            fx._EndEffect, fx._ReviveEffect, fx._FinishEffect,  fx._BoomEffect};
  }
};
}  // namespace

TEST_F(SkinContentTest, EverySkinModelHasNineEffectsThatDrawAndAnAnimatorWithItsStates) {
  GameObject* holder = GameObject::Create("holder");
  for (int skin = 0; skin < SkinContent::kSkinModels; ++skin) {
    GameObject* model = SkinContent::Model(skin, holder->transform());
    ASSERT_NE(model, nullptr) << skin;
    auto* fx = model->GetComponent<ActiveSkinEffect>();
    ASSERT_NE(fx, nullptr) << skin;
    const auto slots = Slots(*fx);
    for (int slot = 0; slot < SkinEffects::kSlots; ++slot) {
      GameObject* effect = slots[static_cast<std::size_t>(slot)].get();
      ASSERT_NE(effect, nullptr) << "skin " << skin << " slot " << slot;
      // Fails only if the effect has neither particles nor a mesh; one kind is enough, as the
      // stain has a mesh instead of particles.
      EXPECT_FALSE(effect->GetComponentsInChildren<ParticleSystem>(true).empty() &&
                   effect->GetComponentsInChildren<MeshRenderer>(true).empty())
          << "skin " << skin << " slot " << slot << " draws nothing";
      // Effects that ride on the ball belong to each model's own copy, so they are looked for
      // under the holder. The others are compared by pointer with the registered template, which
      // shows that the model refers to it and holds no copy.
      if (SkinEffects::OnBall(slot)) {
        EXPECT_FALSE(effect->activeSelf()) << "on-ball effects start hidden";
        EXPECT_TRUE(effect->transform()->IsChildOf(holder->transform()));
      } else {
        EXPECT_EQ(effect, Resources::LoadTemplate(SkinEffects::TemplateName(skin, slot)))
            << "copied effects are templates";
      }
    }
    auto* animator = model->GetComponentInChildren<Animator>(true);
    ASSERT_NE(animator, nullptr) << skin;
    for (const char* state : SkinContent::kStates) EXPECT_TRUE(animator->HasState(state)) << skin << " " << state;
  }
}

TEST_F(SkinContentTest, BurstsPlayOnceAndEndWhileTrailsAndTheShieldKeepGoing) {
  for (int skin = 0; skin < SkinContent::kSkinModels; ++skin) {
    for (int slot = 0; slot < SkinEffects::kSlots; ++slot) {
      if (slot == 4) continue;  // the stain is a mesh, not particles
      GameObject* copy = Instantiate(Resources::LoadTemplate(SkinEffects::TemplateName(skin, slot)));
      copy->SetActive(true);
      // The first look, after 0.2 s, proves that the effect starts promptly. The second, 3 s
      // later, separates a burst, which must have no particle left, from an on-ball effect, which
      // must still have some.
      Run(0.2f);
      EXPECT_GT(Particles(copy), 0) << "skin " << skin << " slot " << slot << " shows nothing";
      Run(3);
      if (SkinEffects::OnBall(slot))
        EXPECT_GT(Particles(copy), 0) << "skin " << skin << " slot " << slot << " stopped while shown";
      else
        EXPECT_EQ(Particles(copy), 0) << "skin " << skin << " slot " << slot << " keeps emitting";
      Destroy(copy);
    }
    Engine::Tick(kFrame);
  }
}

TEST_F(SkinContentTest, EachSkinTintsItsBurstsWithItsOwnGlow) {
  for (int skin = 0; skin < SkinContent::kSkinModels; ++skin) {
    // The colour is read from the slot 0 template itself, so nothing has to be instantiated or
    // played.
    GameObject* burst = Resources::LoadTemplate(SkinEffects::TemplateName(skin, 0));
    auto* drops = burst->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->main.startColor, SkinContent::Palettes()[static_cast<std::size_t>(skin)].glow) << skin;
  }
}

TEST_F(SkinContentTest, AHiddenTrailLeavesNoStaleParticlesBehind) {
  GameObject* trail = Instantiate(Resources::LoadTemplate(SkinEffects::TemplateName(0, 3)));
  Run(0.5f);
  ASSERT_GT(trail->GetComponent<ParticleSystem>()->particleCount(), 0);
  trail->SetActive(false);
  // No tick runs between hiding and counting, so deactivation itself has to clear the particles.
  EXPECT_EQ(trail->GetComponent<ParticleSystem>()->particleCount(), 0);
}

TEST_F(SkinContentTest, TheSkinsListOnTheBallShowsSkinZeroAndArmsTheBall) {
  GameObject* ball = GameObject::Create("ball");
  ball->SetTag("mc");
  // The ball has its tag and its mc component before Build is called, because the controller's
  // effect list must be filled as soon as Build returns, without a tick.
  auto* controller = ball->AddComponent<mc>();
  GameObject* list = SkinContent::Build(ball->transform());
  auto* info = list->GetComponent<SkinsListInfo>();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Skins.size(), static_cast<std::size_t>(SkinContent::kSkinModels));
  for (int i = 0; i < SkinContent::kSkinModels; ++i)
    EXPECT_EQ(info->Skins[static_cast<std::size_t>(i)]->activeSelf(), i == 0);
  ASSERT_TRUE(info->Batman);
  EXPECT_FALSE(info->Batman->activeSelf());
  // Skin 0 is the one shown at first, so the controller must hold exactly its effects, in slot
  // order.
  const auto expected = Slots(*info->Skins[0]->GetComponent<ActiveSkinEffect>());
  ASSERT_EQ(controller->skinEffectList.size(), expected.size());
  for (std::size_t slot = 0; slot < expected.size(); ++slot)
    EXPECT_EQ(controller->skinEffectList[slot], expected[slot]);
  for (int slot : {2, 3, 6})  // the small trail, the fire trail and the shield
    EXPECT_TRUE(controller->skinEffectList[static_cast<std::size_t>(slot)]->transform()->IsChildOf(ball->transform()))
        << "slot " << slot << " rides on the ball";

  // The ball's animators belong to the characters that ride with it: no skin takes a slot.
  EXPECT_TRUE(controller->animator.empty());
  // Changing the skin must replace the controller's effects. Slot 7 is not an on-ball slot, so its
  // entry is the bat skin's template itself and can be checked by pointer.
  SkinsListInfo::ShowSkin(SkinContent::kBatSkin);
  EXPECT_TRUE(controller->animator.empty());
  EXPECT_EQ(controller->skinEffectList[7].get(),  // the win burst
            Resources::LoadTemplate(SkinEffects::TemplateName(SkinContent::kBatSkin, 7)));
}

// The packaged skin table and the models agree: each row's skin can be
// shown, worn and played, and no model is left without a row.
TEST_F(SkinContentTest, EveryRowOfTheSkinTableHasItsModelInTheBallsList) {
  const CSV& table = Config::Instance().skindata();
  ASSERT_EQ(table.length, 20);
  GameObject* ball = GameObject::Create("ball");
  ball->SetTag("mc");
  auto* controller = ball->AddComponent<mc>();
  auto* info = SkinContent::Build(ball->transform())->GetComponent<SkinsListInfo>();
  std::set<int> ids;
  // Table rows count from 1, so the last row is table.length itself.
  for (int row = 1; row <= table.length; ++row) {
    const int id = table.getInt(row, "skinid");
    // The id indexes info->Skins below, so a value out of range has to stop the test here.
    ASSERT_GE(id, 0) << "row " << row;
    ASSERT_LT(id, static_cast<int>(info->Skins.size())) << "row " << row;
    ids.insert(id);
    SkinsListInfo::ShowSkin(id);
    GameObject* model = info->Skins[static_cast<std::size_t>(id)].get();
    ASSERT_TRUE(model && model->activeSelf()) << "skin " << id;
    // Searching backwards from position 0 is a prefix test: the model's name must begin with the
    // template's name, and may go on after it.
    EXPECT_EQ(model->name().rfind(SkinContent::ModelTemplateName(id), 0), 0u) << model->name();
    ASSERT_EQ(controller->skinEffectList.size(), 9u) << "skin " << id;
    const auto slots = Slots(*model->GetComponent<ActiveSkinEffect>());
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
      // Checked apart from the equality below, which two empty references would also pass.
      EXPECT_TRUE(controller->skinEffectList[slot]) << "skin " << id << " slot " << slot;
      EXPECT_EQ(controller->skinEffectList[slot], slots[slot]) << "skin " << id << " slot " << slot;
    }
  }
  // The set drops repeated ids. Twenty different ids, each within a list of twenty models, leave
  // no model without a row.
  EXPECT_EQ(ids.size(), 20u) << "every row a skin of its own";
  EXPECT_EQ(info->Skins.size(), 20u);
}

// A model is built once, as its template: the copies hung on the ball share its meshes and materials.
TEST_F(SkinContentTest, CopiesOfAModelShareItsMeshesAndMaterials) {
  GameObject* holder = GameObject::Create("holder");
  for (int skin = 0; skin < SkinContent::kSkinModels; ++skin) {
    // Two copies of the same skin are walked in parallel, part i against part i. Unequal part
    // counts stop the test first, as the indices would no longer match.
    const auto a = SkinContent::Model(skin, holder->transform())->GetComponentsInChildren<MeshFilter>(true);
    const auto b = SkinContent::Model(skin, holder->transform())->GetComponentsInChildren<MeshFilter>(true);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty()) << skin;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The comparison is by identity, so a mesh built again with equal contents would still fail.
      EXPECT_EQ(a[i]->sharedMesh(), b[i]->sharedMesh()) << "skin " << skin << " part " << a[i]->name();
      EXPECT_EQ(a[i]->GetComponent<MeshRenderer>()->sharedMaterial(),
                b[i]->GetComponent<MeshRenderer>()->sharedMaterial())
          << "skin " << skin << " part " << a[i]->name();
    }
  }
}

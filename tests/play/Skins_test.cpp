/*
 * Checks how a skin reaches the ball: a model's ActiveSkinEffect fills the ball's skinEffectList
 * with nine effect objects, SkinsListInfo shows one model at a time, and NowSkinIndex carries the
 * shown index across scene loads. Tests of the list make the ball and the stored preferences first
 * and the list last, because the list picks its model and hands the effects over as it wakes.
 * Expected slots are read from the model's own fields and compared with what the ball received.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/ActiveSkinEffect.h"
#include "play/NowSkinIndex.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
class SkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    // Cleared so that DebugLog::Has can only find messages logged by the current test.
    Debug::ClearLog();
  }
  void TearDown() override {
    Engine::Shutdown();
    // The scene registered by the reload test captures a local variable by reference, so it must
    // not stay registered once that test has returned.
    SceneManager::Reset();
    PlayerPrefs::Close();
  }

  static mc* MakeBall() {
    GameObject* ball = GameObject::Create("ball");
    ball->SetTag("mc");
    return ball->AddComponent<mc>();
  }

  // A skin model with nine named effects (slots 2, 3 and 6 beside it, hidden) and its own Animator.
  static GameObject* MakeModel(const std::string& name, Transform* parent = nullptr) {
    GameObject* model = GameObject::Create(name, parent);
    model->AddComponent<Animator>()->AddState("stand", 0.4f);
    auto* fx = model->AddComponent<ActiveSkinEffect>();
    // The position in this array is the slot number, and Effect repeats the same order; a change
    // to one has to be made in both.
    Ref<GameObject>* slots[] = {&fx->_littlePot,    &fx->_largePot,     &fx->_littleChongCi,
                                &fx->_bigChongCi,   &fx->_GloalColor,   &fx->_EndEffect,
                                &fx->_ReviveEffect, &fx->_FinishEffect, &fx->_BoomEffect};
    for (int i = 0; i < 9; ++i) {
      // The effect is created under the parent, beside the model, so deactivating the model does
      // not hide it. A lit trail therefore has to be switched off separately when skins change.
      GameObject* effect = GameObject::Create(name + "_fx" + std::to_string(i), parent);
      effect->SetActive(false);
      *slots[i] = effect;
    }
    return model;
  }

  // "SkinsList" with n models, only the first shown, built inactive so the list wakes once it is complete.
  static SkinsListInfo* MakeList(int n) {
    GameObject* holder = GameObject::Create("SkinsList");
    holder->SetActive(false);
    auto* list = holder->AddComponent<SkinsListInfo>();
    for (int i = 0; i < n; ++i) {
      GameObject* model = MakeModel("skin" + std::to_string(i), holder->transform());
      // Model 0 starts as the shown one whatever the preferences say, so a test that expects
      // another model proves the list really switched.
      model->SetActive(i == 0);
      list->Skins.emplace_back(model);
    }
    // The model is chosen inside this call, without a frame being run, so the ball, the
    // preferences and any existing NowSkinIndex must be in place before MakeList is called.
    holder->SetActive(true);
    return list;
  }

  // The slot must be 0 to 8 and the model must carry an ActiveSkinEffect; neither is checked here.
  static GameObject* Effect(GameObject* model, int slot) {
    auto* fx = model->GetComponent<ActiveSkinEffect>();
    const Ref<GameObject>* slots[] = {&fx->_littlePot,    &fx->_largePot,     &fx->_littleChongCi,
                                      &fx->_bigChongCi,   &fx->_GloalColor,   &fx->_EndEffect,
                                      &fx->_ReviveEffect, &fx->_FinishEffect, &fx->_BoomEffect};
    return slots[slot]->get();
  }

  static void ExpectHandedOver(const mc* ball, GameObject* model) {
    // ASSERT leaves only this helper, which keeps the loop from indexing past a short list; the
    // calling test carries on.
    ASSERT_EQ(ball->skinEffectList.size(), 9u);
    for (int slot = 0; slot < 9; ++slot)
      EXPECT_EQ(ball->skinEffectList[static_cast<std::size_t>(slot)].get(), Effect(model, slot)) << "slot " << slot;
  }

  static int CountNamed(std::string_view name) {
    int n = 0;
    for (const auto& o : World::objects())
      if (o->name() == name) ++n;
    return n;
  }
};
}  // namespace

TEST_F(SkinsTest, ActiveSkinReplacesTheNineSlotsInOrderAndLeavesTheCharacterAnimatorsAlone) {
  mc* ball = MakeBall();
  GameObject* stale = GameObject::Create("stale");
  // Two leftovers tell replacing from appending: appending nine slots would leave 11 entries.
  ball->skinEffectList = {stale, stale};
  std::vector<Ref<Animator>> characters;
  for (int i = 0; i < 7; ++i) characters.emplace_back(GameObject::Create("character")->AddComponent<Animator>());
  ball->animator = characters;
  // The model has an Animator of its own, so a handover that wrote it into the chosen character's
  // entry, or into another of the seven, fails the loop below.
  PlayerPrefs::SetInt(PrefKeys::Player1, 3);
  GameObject* model = MakeModel("skin");

  model->GetComponent<ActiveSkinEffect>()->ActiveSkin();

  ExpectHandedOver(ball, model);
  ASSERT_EQ(ball->animator.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(ball->animator[i], characters[i]) << "character " << i;
}

TEST_F(SkinsTest, ActiveSkinWithoutABallOnlyLogs) {
  GameObject* model = MakeModel("lonely");
  model->GetComponent<ActiveSkinEffect>()->ActiveSkin();
  EXPECT_TRUE(DebugLog::Has("no object tagged \"mc\""));
}

// The first list of a launch shows the worn skin when the player owns it, else
// skin 0, which every player owns; the character choice plays no part in it.
TEST_F(SkinsTest, TheFirstListOfALaunchShowsTheWornSkinWhenItIsOwned) {
  // Each character of owned stands for the skin with that index, '1' meaning owned. Worn 2 with
  // "101..." finds '1' at index 2 and shows model 2; with "100..." it finds '0' and shows model 0.
  // Worn 25 lies past the 20 characters and -3 before them, so both show model 0.
  struct Case {
    int worn;
    const char* owned;
    int player1;
    int shown;
  };
  for (Case c : {Case{2, "10100000000000000000", 1, 2}, Case{0, "11100000000000000000", 2, 0},
                 Case{2, "10000000000000000000", 1, 0}, Case{25, "11111111111111111111", 1, 0},
                 Case{-3, "11111111111111111111", 1, 0}, Case{2, "", 2, 0}, Case{0, "", 1, 0}}) {
    mc* ball = MakeBall();
    PlayerPrefs::SetInt(PrefKeys::Player1, c.player1);
    PlayerPrefs::SetInt(PrefKeys::currentSkin, c.worn);
    PlayerPrefs::SetString(PrefKeys::strSkin, c.owned);
    SkinsListInfo* list = MakeList(3);
    EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, c.shown) << "worn " << c.worn << ", owned " << c.owned;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(list->Skins[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown)
          << "worn " << c.worn << ", model " << i;
    ExpectHandedOver(ball, list->Skins[static_cast<std::size_t>(c.shown)].get());
    // Ends the case by removing its NowSkinIndex too; if that survived, the next list would keep
    // the old index instead of reading the preferences. The preferences stay open, so each case
    // writes all three keys.
    Engine::Shutdown();
  }
}

TEST_F(SkinsTest, AWornSkinThePlayerDoesNotOwnIsLogged) {
  MakeBall();
  PlayerPrefs::SetInt(PrefKeys::currentSkin, 2);
  PlayerPrefs::SetString(PrefKeys::strSkin, "10000000000000000000");
  MakeList(3);
  EXPECT_TRUE(DebugLog::Has("stored \"currentSkin\" 2 is not a skin the player owns"));
}

// An owned skin beyond the model list (a table with more rows than models) shows skin 0 too.
TEST_F(SkinsTest, AWornSkinWithoutAModelShowsSkinZero) {
  mc* ball = MakeBall();
  // Skin 4 is owned, but the three models only cover 0 to 2, so ownership alone does not decide.
  PlayerPrefs::SetInt(PrefKeys::currentSkin, 4);
  PlayerPrefs::SetString(PrefKeys::strSkin, "11111111111111111111");
  SkinsListInfo* list = MakeList(3);
  EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 0);
  ExpectHandedOver(ball, list->Skins[0].get());
}

TEST_F(SkinsTest, StartOfTheListKeepsAnIndexThatAlreadyExists) {
  mc* ball = MakeBall();
  // With index 1 already there, the stored skin 2 is passed over although it is owned and has a
  // model.
  NowSkinIndex::GetOrCreate(1);
  PlayerPrefs::SetInt(PrefKeys::currentSkin, 2);
  PlayerPrefs::SetString(PrefKeys::strSkin, "11100000000000000000");
  SkinsListInfo* list = MakeList(3);
  EXPECT_FALSE(list->Skins[0]->activeSelf());
  EXPECT_TRUE(list->Skins[1]->activeSelf());
  EXPECT_FALSE(list->Skins[2]->activeSelf());
  ExpectHandedOver(ball, list->Skins[1].get());
}

TEST_F(SkinsTest, ShowSkinIgnoresIdsOutsideTheList) {
  mc* ball = MakeBall();
  SkinsListInfo* list = MakeList(3);
  // Valid ids are 0 to 2, so -1 and 3 are the nearest ones outside on either side.
  for (int id : {-1, 3, 20}) {
    SkinsListInfo::ShowSkin(id);
    EXPECT_TRUE(list->Skins[0]->activeSelf()) << id;
    EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 0) << id;
    ExpectHandedOver(ball, list->Skins[0].get());
  }
}

TEST_F(SkinsTest, ShowSkinHidesTheOldModelAndItsLitTrailsAndHandsTheNewOneOver) {
  mc* ball = MakeBall();
  SkinsListInfo* list = MakeList(3);
  GameObject* oldTrail = Effect(list->Skins[0].get(), 3);  // the fire trail
  oldTrail->SetActive(true);

  SkinsListInfo::ShowSkin(2);

  EXPECT_FALSE(list->Skins[0]->activeSelf());
  EXPECT_FALSE(list->Skins[1]->activeSelf());
  EXPECT_TRUE(list->Skins[2]->activeSelf());
  EXPECT_FALSE(oldTrail->activeSelf()) << "the old skin's fire trail is no longer the ball's to switch off";
  EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 2);
  ExpectHandedOver(ball, list->Skins[2].get());

  // This switch starts from model 2, so it fails if only model 0 is ever hidden.
  SkinsListInfo::ShowSkin(1);
  EXPECT_FALSE(list->Skins[2]->activeSelf());
  EXPECT_TRUE(list->Skins[1]->activeSelf());
  ExpectHandedOver(ball, list->Skins[1].get());
}

TEST_F(SkinsTest, ShowSkinWithoutASkinsListChangesNothing) {
  mc* ball = MakeBall();
  SkinsListInfo::ShowSkin(0);
  EXPECT_TRUE(ball->skinEffectList.empty());
  EXPECT_TRUE(DebugLog::Has("no \"SkinsList\""));
}

TEST_F(SkinsTest, NowSkinIndexIsCreatedOnceAndSurvivesASceneLoad) {
  mc* ball = nullptr;
  // The ball is captured by reference so that, after the second load, the pointer names the new
  // ball and not the one from the first scene.
  SceneManager::AddNamedScene("play", [&ball] {
    ball = MakeBall();
    MakeList(3);
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("play"));
  // The index passed in does not lead to a second object: 5 and 7 both return the same one.
  NowSkinIndex* first = NowSkinIndex::GetOrCreate(5);
  EXPECT_EQ(NowSkinIndex::GetOrCreate(7), first);
  EXPECT_EQ(CountNamed(NowSkinIndex::kObjectName), 1);
  SkinsListInfo::ShowSkin(2);

  ASSERT_TRUE(SceneManager::LoadSceneNow("play"));

  EXPECT_EQ(CountNamed(NowSkinIndex::kObjectName), 1);
  NowSkinIndex* kept = NowSkinIndex::GetOrCreate();
  EXPECT_EQ(kept->NowIndex, 2);
  // The reloaded scene's list shows the model the player saw last and gives it to the new ball.
  auto* list = GameObject::Find(SkinsListInfo::kObjectName)->GetComponent<SkinsListInfo>();
  EXPECT_FALSE(list->Skins[0]->activeSelf());
  EXPECT_TRUE(list->Skins[2]->activeSelf());
  ExpectHandedOver(ball, list->Skins[2].get());
}

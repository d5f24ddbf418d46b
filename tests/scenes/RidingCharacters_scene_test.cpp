/*
 * Checks which skin the ball wears and which character it carries after a load, and that the
 * character is the one to play the fall and stand animations. SetUp only prepares the harness:
 * each test first puts the preferences in place, directly or by running the store scene, and then
 * calls LoadGame. That call fills the ball, skin list and riders which the other helpers index, so
 * they are of use only after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "play/NowSkinIndex.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "scenes/CharacterModels.h"
#include "support/GameSceneHarness.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The game scene as the real flow reaches it: the ball wears a skin and
// carries the character the store selected.
class RidingCharactersTest : public ::testing::Test {
 protected:
  void SetUp() override { GameSceneHarness::Prepare(1, 5); }
  void TearDown() override { GameSceneHarness::Reset(); }

  void LoadGame() {
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ball = mc::Instance();
    ASSERT_TRUE(ball);
    skins = GameObject::Find(SkinsListInfo::kObjectName)->GetComponent<SkinsListInfo>();
    ASSERT_TRUE(skins);
    Transform* seat = ball->transform()->Find("Characters");
    ASSERT_NE(seat, nullptr);
    // The list holds plain pointers into the loaded scene, so entries from an earlier load are
    // dropped first. Child order under the seat gives each rider its index, which the tests
    // compare with the saved character number.
    riders.clear();
    for (Transform* rider : seat->children()) riders.push_back(rider->gameObject());
  }

  // Returns every active index, so comparing with a list of one proves that this skin is on and
  // all the others are off.
  std::vector<int> ShownSkins() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < skins->Skins.size(); ++i)
      if (skins->Skins[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  std::vector<int> ShownRiders() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < riders.size(); ++i)
      if (riders[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  Animator* RiderAnimator(int i) const { return riders[static_cast<std::size_t>(i)]->GetComponent<Animator>(); }

  Ref<mc> ball;
  Ref<SkinsListInfo> skins;
  std::vector<GameObject*> riders;
};

// The store writes "Player1" = 1 on its first start; the ball must still wear skin 0, the only one owned.
TEST_F(RidingCharactersTest, AFreshPlayersBallShowsTheSkinTheyOwnAndCarriesTheFreeCharacter) {
  // The store has to run before the game scene so that its first-start value is already saved when
  // LoadGame reads the scene in.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Store"));
  Frames(2);
  ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::Player1), 1);
  LoadGame();
  EXPECT_EQ(ShownSkins(), std::vector<int>{0});
  EXPECT_EQ(NowSkinIndex::GetOrCreate()->NowIndex, 0);
  ASSERT_EQ(riders.size(), 7u);
  EXPECT_EQ(ShownRiders(), std::vector<int>{1});
  // A search from position 0 backwards can match only at the very start, so this is a prefix test
  // that lets the name carry a suffix.
  EXPECT_EQ(riders[1]->name().rfind(CharacterModels::TemplateName(1), 0), 0u);
}

TEST_F(RidingCharactersTest, TheWornSkinAndTheChosenCharacterComeTogetherAndTheCharacterActs) {
  // Character 5 and skin 3 differ on purpose: if one index were used for both, one of the two
  // lists below would be wrong. The skin string has a 1 at positions 0 and 3, which covers the
  // chosen skin.
  PlayerPrefs::SetInt(PrefKeys::Player1, 5);
  PlayerPrefs::SetInt(PrefKeys::currentSkin, 3);
  PlayerPrefs::SetString(PrefKeys::strSkin, "10010000000000000000");
  LoadGame();
  EXPECT_EQ(ShownSkins(), std::vector<int>{3});
  EXPECT_EQ(ShownRiders(), std::vector<int>{5});
  ASSERT_EQ(ball->animator.size(), 7u);
  // Compares the pointers themselves, so the ball's animators must be the riders' own and in the
  // same order.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ball->animator[static_cast<std::size_t>(i)].get(), RiderAnimator(i)) << i;

  Animator* robot = RiderAnimator(5);
  auto* skin = skins->Skins[3]->GetComponent<Animator>();
  UI::Instance()->GamePlay();
  Frames(2);
  ball->Fail();
  // No frame runs between Fail and this check, so the state has to change within the call; the
  // same holds for Revive.
  EXPECT_TRUE(robot->GetCurrentAnimatorStateInfo(0).IsName("die"));
  ball->Revive();
  EXPECT_TRUE(robot->GetCurrentAnimatorStateInfo(0).IsName("stand"));
  EXPECT_FALSE(skin->GetCurrentAnimatorStateInfo(0).IsName("die")) << "the skin is not the one that falls over";
}
}  // namespace

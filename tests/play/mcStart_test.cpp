/*
 * Runs the ball's Start against settings written beforehand and checks what it leaves in the
 * class-wide Base fields, the labels and the decorations. The fixture hangs three text labels and
 * three hidden decorations on the ball, so a test only has to write its keys and call Start. The
 * two table-driven tests call Start repeatedly on the same ball. Both check that a fallback lives
 * in memory alone, while the stored text stays as it was.
 */
#include <string>

#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/ui/Text.h"

namespace {
// The ball controller's start step reads the skin and material data, shows
// the unlocked decorations and fills the level and coin labels.
class McStartTest : public McFixture {
 protected:
  void SetUp() override {
    McFixture::SetUp();
    BuildScene(4);
    for (Ref<Text>* label : {&ball_->levelFrom, &ball_->levelTo, &ball_->coins})
      *label = GameObject::Create("label")->AddComponent<Text>();
    // Decorations begin inactive, so one that is active after Start was switched on by it.
    for (int i = 0; i < 3; ++i) {
      GameObject* decoration = GameObject::Create("decoration" + std::to_string(i));
      decoration->SetActive(false);
      ball_->objects.emplace_back(decoration);
    }
  }
};

TEST_F(McStartTest, AShortSkinTextGetsTheNewPlayersSkinsAndTheFirstSkin) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* strSkin;
    int currentSkin;
  };
  // The stored texts are 19, 20 and 21 characters long: under 20 falls back, while a longer text
  // is kept whole. The case without a key must come first, because the loop never removes the key
  // again.
  for (const Case& c :
       {Case{nullptr, "10000000000000000000", 0}, Case{"1100000000000000000", "10000000000000000000", 0},
        Case{"11000000000000000001", "11000000000000000001", 4},
        Case{"110000000000000000011", "110000000000000000011", 4}}) {
    SCOPED_TRACE(c.stored ? c.stored : "no key");
    if (c.stored) PlayerPrefs::SetString(PrefKeys::strSkin, c.stored);
    PlayerPrefs::SetInt(PrefKeys::currentSkin, 4);
    ball_->Start();
    EXPECT_EQ(Base::strSkin, c.strSkin);
    EXPECT_EQ(Base::currentSkin, c.currentSkin);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), c.stored ? c.stored : "") << "nothing is written back";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), 4);
  }
}

TEST_F(McStartTest, AMaterialListWithoutTwentyPartsGetsTheZeroTextAndKeepsTheCounts) {
  struct Case {
    const char* stored;
    const char* strMaterial;
    int first, last;  // skinMaterial entries 0 and 19 after the start
  };
  const char* twenty = "5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8";
  const char* zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  // The lists have 20, 19, no and 21 parts. Unlike the skin text, a list that is too long is
  // refused as well.
  for (const Case& c : {Case{twenty, twenty, 5, 8}, Case{"5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", zeros, 7, 9},
                        Case{"", zeros, 7, 9}, Case{"5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,8,1", zeros, 7, 9}}) {
    SCOPED_TRACE(c.stored);
    // The marks 7 and 9 differ from zero and from the 5 and 8 of the good list, so the checks can
    // tell kept counts from cleared or loaded ones.
    Base::skinMaterial = {};
    Base::skinMaterial[0] = 7;
    Base::skinMaterial[19] = 9;
    PlayerPrefs::SetString(PrefKeys::strMaterial, c.stored);
    ball_->Start();
    EXPECT_EQ(Base::strMaterial, c.strMaterial);
    EXPECT_EQ(Base::skinMaterial[0], c.first);
    EXPECT_EQ(Base::skinMaterial[19], c.last);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strMaterial), c.stored) << "nothing is written back";
  }
}

TEST_F(McStartTest, TheStartShowsTheUnlockedDecorationsAndFillsTheLevelAndCoinLabels) {
  // Levels count from 0 but are shown from 1, so level 6 gives the labels 7 and 8.
  Base::currentLevel = 6;
  PlayerPrefs::SetInt(PrefKeys::currentObjectLevel, 2);
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 42);
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 5);
  Base::currentCoin = 5;
  // A platform is set beforehand so that the null check below proves Start clears it.
  ball_->currentPlatform = Piece(1, 0);
  ball_->Start();
  EXPECT_EQ(ball_->currentObjectLevel, 2);
  EXPECT_TRUE(ball_->objects[0]->activeSelf());
  EXPECT_TRUE(ball_->objects[1]->activeSelf());
  EXPECT_FALSE(ball_->objects[2]->activeSelf());
  EXPECT_EQ(ball_->currentPlatform.get(), nullptr);
  EXPECT_EQ(ball_->levelFrom->text(), "7");
  EXPECT_EQ(ball_->levelTo->text(), "8");
  EXPECT_EQ(ball_->coins->text(), "42") << "the coin label shows the menus' total, not the in-game coins";
}
}  // namespace

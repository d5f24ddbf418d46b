/*
 * Checks the level chooser: its pages, which levels can be clicked, the delayed start of a level
 * and the ways back to home and the store. Make() reads the saved level as it starts the chooser,
 * so tests store it first. Stages count from 0 and labels from 1, so page p shows labels 30p + 1
 * to 30p + 30. Delays are measured in frames of a sixtieth of a second, with one check shortly
 * before the moment and one shortly after.
 */
#include "ui/LevelSelection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ClassState.h"
#include "support/EmptyScenesTest.h"
#include "support/SongPlayer.h"
#include "ui/ChStore.h"
#include "ui/Loading.h"
#include "ui/PanelEntrance.h"

namespace {

class LevelSelectionTest : public EmptyScenesTest {
 protected:
  void SetUp() override {
    EmptyScenesTest::SetUp();
    Application::SetHeadless(true);
    InputSystem::Install();
    SceneManager::LoadSceneNow("Scene3");
  }
  void TearDown() override {
    ScriptedInput::Clear();
    EmptyScenesTest::TearDown();
  }
  // The chooser with 30 buttons (label first), started with the stored level.
  LevelSelection& Make() {
    GameObject* root = GameObject::Create("Levels");
    // Kept inactive until all references are set, so that the chooser starts with the complete
    // panel.
    root->SetActive(false);
    chooser_ = root->AddComponent<LevelSelection>();
    GameObject* panel = GameObject::CreateWith<RectTransform>("levelPanel", root->transform());
    for (int k = 0; k < LevelSelection::kLevelsPerPage; ++k) {
      GameObject* button = GameObject::CreateWith<RectTransform>("Level", panel->transform());
      button->AddComponent<Button>();
      // The label has to be child 0 of its button, since Label() reads it there.
      GameObject::CreateWith<RectTransform>("Label", button->transform())->AddComponent<Text>();
    }
    panel->AddComponent<PanelEntrance>();
    chooser_->levelPanel = panel;
    chooser_->loadingScreen = GameObject::Create("loadingScreen", root->transform());
    chooser_->loadingScreen->SetActive(false);
    chooser_->pageText = GameObject::CreateWith<RectTransform>("Page", root->transform())->AddComponent<Text>();
    root->SetActive(true);
    Frames(1);
    return *chooser_;
  }
  Transform* ButtonAt(int k) const { return chooser_->levelPanel->transform()->GetChild(k); }
  std::string Label(int k) const { return ButtonAt(k)->GetChild(0)->gameObject()->GetComponent<Text>()->text(); }
  bool Clickable(int k) const { return ButtonAt(k)->gameObject()->GetComponent<Button>()->interactable(); }
  LevelSelection* chooser_ = nullptr;
};

TEST_F(LevelSelectionTest, AtStoredLevel65ItOpensOnPage2WithLevels61To66Clickable) {
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 65);
  Make();
  EXPECT_EQ(chooser_->screenNo, 2);
  EXPECT_EQ(Label(0), "61");
  EXPECT_EQ(Label(29), "90");
  // 65 / 30 gives page 2, whose button k stands for stage 60 + k. Stages up to the stored 65 are
  // open, so k = 5, labelled 66, is the last one.
  for (int k = 0; k < 30; ++k) EXPECT_EQ(Clickable(k), k <= 5) << "level " << 61 + k;
  EXPECT_EQ(ButtonAt(0)->gameObject()->name(), "60") << "the button's name is its 0-based stage";
  EXPECT_EQ(ButtonAt(5)->gameObject()->name(), "65");
}

TEST_F(LevelSelectionTest, PreviousOnTheFirstPageChangesNothingAndNextHasNoLastPage) {
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 3);
  Make();
  chooser_->PreviousLevels();
  EXPECT_EQ(chooser_->screenNo, 0);
  EXPECT_EQ(Label(0), "1");
  EXPECT_TRUE(Clickable(3));
  EXPECT_FALSE(Clickable(4));
  EXPECT_EQ(chooser_->pageText->text(), "1 - 30");
  // Page 40 begins at 40 * 30 + 1 = 1201, and one page back ends at 39 * 30 + 30 = 1200.
  for (int i = 0; i < 40; ++i) chooser_->NextLevels();
  EXPECT_EQ(chooser_->screenNo, 40);
  EXPECT_EQ(Label(0), "1201");
  EXPECT_EQ(chooser_->pageText->text(), "1201 - 1230");
  EXPECT_FALSE(Clickable(0));
  chooser_->PreviousLevels();
  EXPECT_EQ(Label(29), "1200");
}

TEST_F(LevelSelectionTest, ALevelButtonShowsTheLoadingScreenAndStartsThatStageFourSecondsLater) {
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 65);
  Make();
  ButtonAt(4)->gameObject()->GetComponent<Button>()->Press();
  // Button 4 on page 2 is stage 2 * 30 + 4 = 64, labelled 65.
  EXPECT_EQ(Loading::stageNo, 64);
  EXPECT_TRUE(chooser_->loadingScreen->activeSelf());
  // 238 frames are about 3.97 s, and the 3 below bring it to about 4.02 s.
  Frames(238);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
}

TEST_F(LevelSelectionTest, StartingPutsTheTimeScaleBackTo1SoTheDelayedStartStillComes) {
  // Has to come before Make(), because starting the chooser is what sets the scale back.
  Time::SetTimeScale(0);
  Make();
  EXPECT_EQ(Time::timeScale(), 1);
  ButtonAt(0)->gameObject()->GetComponent<Button>()->Press();
  Frames(245);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
}

TEST_F(LevelSelectionTest, HomeGoesBackToScene1AfterAFifthOfASecond) {
  Make();
  chooser_->Home();
  // 11 frames are about 0.18 s and 13 about 0.22 s, on either side of the 0.2 s delay.
  Frames(11);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(LevelSelectionTest, TheBackKeyWithTheSongListOpenAsksTheStoreToCloseItAndGoesBackThere) {
  AudioManager* songs = MakeSongPlayer();
  Make();
  // The same key is pressed twice, first with the list closed and then open, so only the list's
  // state can explain the different outcome.
  ScriptedInput::BackKey();
  Frames(3);
  EXPECT_FALSE(ChStore::chClose) << "with the list closed the back key does nothing here";
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
  songs->OpenList();
  ScriptedInput::BackKey();
  Frames(3);
  EXPECT_TRUE(ChStore::chClose);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(LevelSelectionTest, ANewPageGrowsItsButtonsInAgain) {
  Make();
  // Long enough for button 29, the last to grow, to reach full size.
  Frames(60);
  EXPECT_FLOAT_EQ(ButtonAt(29)->localScale().x, 1);
  chooser_->NextLevels();
  // Checked without a frame in between: NextLevels() itself puts the buttons back to size 0.
  EXPECT_FLOAT_EQ(ButtonAt(0)->localScale().x, 0);
  Frames(10);
  EXPECT_GT(ButtonAt(0)->localScale().x, 0);
  EXPECT_LT(ButtonAt(29)->localScale().x, ButtonAt(0)->localScale().x) << "one after another";
  Frames(60);
  EXPECT_FLOAT_EQ(ButtonAt(29)->localScale().x, 1);
}
}  // namespace

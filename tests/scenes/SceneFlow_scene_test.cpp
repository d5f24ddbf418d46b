#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "progression/startGameWithAnimation.h"
#include "scenes/PauseScreen.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/ChStore.h"
#include "ui/GameManager.h"
#include "ui/LevelSelection.h"
#include "ui/MainMenu.h"
#include "ui/UI.h"

// The player's ways through the five scenes, pressed as a player presses
// them: which build indices load, in order, and whether the song list is
// open once each scene has settled.
namespace {
using GameSceneHarness::Frames;

struct Step {
  int scene;
  bool listOpen;
  bool operator==(const Step&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Step& s) { return os << s.scene << (s.listOpen ? "+list" : ""); }

class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(0, 1);
    UiSystem::Install();
    SceneManager::AddSceneLoadedListener([this](const Scene& s) { steps_.push_back({s.buildIndex, false}); });
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }

  // A scene with a forwarding placeholder instead of screens leaves in its first frame.
  static bool SceneMovesOnAtOnce(int index) {
    SceneManager::LoadScene(index);
    SceneManager::FlushPendingLoad();
    Frames(2);
    return SceneManager::GetActiveScene().buildIndex != index;
  }

  // Starts the game at scene 0 and waits for the home menu.
  void StartUp() {
    SceneManager::LoadScene(0);
    SceneManager::FlushPendingLoad();
    Settle();
    ASSERT_TRUE(NextLoad(600));
  }
  // Runs frames until a scene has loaded since `before` steps and has settled; false when none came.
  bool LoadSince(std::size_t before, int maxFrames) {
    for (int i = 0; i < maxFrames && steps_.size() == before; ++i) Frames(1);
    if (steps_.size() == before) return false;
    Settle();
    return true;
  }
  bool NextLoad(int maxFrames) { return LoadSince(steps_.size(), maxFrames); }
  // Presses the button that calls operation and waits for the scene that press loads.
  bool PressAndLoad(const char* operation, int maxFrames) {
    const std::size_t before = steps_.size();
    Press(operation);
    return LoadSince(before, maxFrames);
  }
  bool PressLevelAndLoad() {
    const std::size_t before = steps_.size();
    PressLevel();
    return LoadSince(before, 300);
  }
  // Past the song list's delayed close, and the new screens drawn once.
  void Settle() {
    Frames(6);
    if (!steps_.empty()) steps_.back().listOpen = AudioManager::IsListOpen();
  }
  // Taps the shown button whose click runs that operation.
  static void Press(const char* operation) {
    for (Button* button : FindObjectsOfType<Button>())
      if (button->IsInteractable() && button->onClick().Calls(operation)) {
        GameSceneHarness::Tap(button->transform());
        return;
      }
    ADD_FAILURE() << "no button on screen calls " << operation << " in scene "
                  << SceneManager::GetActiveScene().buildIndex;
  }
  // Taps the furthest level open in the level chooser.
  static void PressLevel() {
    LevelSelection* chooser = FindObjectOfType<LevelSelection>();
    ASSERT_NE(chooser, nullptr);
    Transform* furthest = nullptr;
    for (Transform* child : chooser->levelPanel->transform()->children())
      if (child->gameObject()->GetComponent<Button>()->interactable()) furthest = child;
    ASSERT_NE(furthest, nullptr);
    Frames(30);
    GameSceneHarness::Tap(furthest);
  }

  std::vector<Step> steps_;
};

TEST_F(SceneFlowTest, NoSceneOfTheBuildListForwardsStraightOn) {
  for (int index : {0, 1, 2, 3, 4}) EXPECT_FALSE(SceneMovesOnAtOnce(index)) << "scene " << index;
}

TEST_F(SceneFlowTest, PlayOpensTheSongListOverTheStoreThenTheLevelChooserAndTheGame) {
  StartUp();
  ASSERT_TRUE(PressAndLoad("Play", 300));
  ASSERT_TRUE(PressAndLoad("Skip", 60));
  ASSERT_TRUE(PressAndLoad("OnPlay", 60));
  ASSERT_TRUE(PressLevelAndLoad());
  const std::vector<Step> expected = {{0, false}, {1, false}, {2, true}, {2, false}, {3, false}, {4, false}};
  EXPECT_EQ(steps_, expected);
}

TEST_F(SceneFlowTest, TheStoreButtonGoesToTheStoreAndItsPlayOpensTheSongListOverTheLevelChooser) {
  StartUp();
  ASSERT_TRUE(PressAndLoad("OnStore", 60));
  ASSERT_TRUE(PressAndLoad("OnPlay", 60));
  ASSERT_TRUE(PressAndLoad("Skip", 60));
  ASSERT_TRUE(PressLevelAndLoad());
  const std::vector<Step> expected = {{0, false}, {1, false}, {2, false}, {3, true}, {3, false}, {4, false}};
  EXPECT_EQ(steps_, expected);
}

TEST_F(SceneFlowTest, TheBackKeyOverTheSongListInTheLevelChooserGoesBackToTheStoreWhichClosesIt) {
  StartUp();
  ASSERT_TRUE(PressAndLoad("OnStore", 60));
  ASSERT_TRUE(PressAndLoad("OnPlay", 60));
  ASSERT_TRUE(AudioManager::IsListOpen());
  const std::size_t before = steps_.size();
  ScriptedInput::BackKey();
  ASSERT_TRUE(LoadSince(before, 10));
  EXPECT_EQ(steps_.back(), (Step{2, false}));
  EXPECT_FALSE(ChStore::chClose) << "the store took the request";
}

TEST_F(SceneFlowTest, AHomeMenuAskedToCloseTheSongListClosesItWhenItRuns) {
  StartUp();
  AudioManager::Instance()->OpenList();
  MainMenu::close = true;
  SceneManager::LoadScene(1);
  ASSERT_TRUE(NextLoad(5));
  EXPECT_EQ(steps_.back(), (Step{1, false}));
  EXPECT_FALSE(MainMenu::close);
}

// The game scene, its level begun at the start gate.
void StartLevel() {
  GameObject* holder = GameObject::Find(startGameWithAnimation::kObjectName);
  ASSERT_NE(holder, nullptr);
  holder->GetComponent<startGameWithAnimation>()->StartAnimation(0);
  Frames(60);
  ASSERT_EQ(mc::stat, mc::PLAYING);
}

TEST_F(SceneFlowTest, HomeFromThePauseScreenReturnsToTheMenuWithTimeRunningAndTheNextGamePlays) {
  StartUp();
  SceneManager::LoadScene(4);
  ASSERT_TRUE(NextLoad(5));
  StartLevel();
  mc::Instance()->PauseGame();
  Frames(2);
  ASSERT_EQ(Time::timeScale(), 0);
  const std::size_t before = steps_.size();
  GameSceneHarness::Tap(GameSceneHarness::FindDeep(mc::Instance()->pausePanel->transform(), PauseScreen::kHomeButton));
  ASSERT_TRUE(LoadSince(before, 5));
  ASSERT_EQ(steps_.back().scene, 1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_EQ(FindObjectOfType<Base>(true), nullptr);

  // The menus' delays run again: through the store and the level chooser to a new game.
  ASSERT_TRUE(PressAndLoad("OnStore", 60));
  ASSERT_TRUE(PressAndLoad("OnPlay", 60));
  ASSERT_TRUE(PressAndLoad("Skip", 60));
  ASSERT_TRUE(PressLevelAndLoad());
  ASSERT_EQ(steps_.back().scene, 4);
  ASSERT_EQ(Base::Instance()->platforms.size(), 1u) << "the level waits at the start gate";
  StartLevel();
}

// Home from the pause screen, or the skin store from a skin unlocked by the win.
class LeavingAfterAWin : public SceneFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeavingAfterAWin, BringsTheNextGameSceneToTheStartGateNotStraightIntoPlay) {
  StartUp();
  SceneManager::LoadScene(4);
  ASSERT_TRUE(NextLoad(5));
  StartLevel();
  mc::Instance()->Win();
  Frames(2);
  ASSERT_TRUE(mc::go2Next);
  if (GetParam() == 1)
    FindObjectOfType<GameManager>()->OnExit();
  else
    UI::Instance()->OpenSkinBox();
  ASSERT_TRUE(NextLoad(5));
  ASSERT_EQ(steps_.back().scene, GetParam());
  EXPECT_FALSE(mc::go2Next);
  SceneManager::LoadScene(4);
  ASSERT_TRUE(NextLoad(5));
  Frames(30);
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_EQ(Base::Instance()->platforms.size(), 1u) << "no tower is built before the gate";
  StartLevel();
}

INSTANTIATE_TEST_SUITE_P(ToHomeOrTheSkinStore, LeavingAfterAWin, ::testing::Values(1, 3));
}  // namespace

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "play/mc.h"
#include "progression/TiliAddChild.h"
#include "scenes/InfoBoxes.h"
#include "support/GameSceneHarness.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

bool Visible(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// The real game scene, left at its menu or started as the play button starts it.
class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(1, 3);
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    ball_ = mc::Instance();
    ASSERT_TRUE(ui_ && ball_);
    ASSERT_TRUE(ball_->pausePanel);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  void Play() {
    ui_->GamePlay();
    Frames(2);
    ASSERT_EQ(mc::stat, mc::PLAYING);
  }
  static void Back() {
    ScriptedInput::BackKey();
    Frames(2);
  }
  bool Paused() const { return Visible(ball_->pausePanel) || Time::timeScale() == 0; }

  Ref<UI> ui_;
  Ref<mc> ball_;
};

// A box on top takes the key before the round below it: closing it must not pause as well.
TEST_F(BackKeyTest, ClosesTheTopmostBoxAndNothingBelowIt) {
  struct Case {
    const char* name;
    bool inPlay;
    std::function<GameObject*(UI&)> open;
  };
  const Case cases[] = {
      {"resource box at the menu", false,
       [](UI& ui) {
         ui.OpenResourceBox(0);
         GameObject* box = ui.secondFuncBox->transform()->Find(InfoBoxes::kResourceBox)->gameObject();
         box->SetActive(true);
         return box;
       }},
      {"settings in play", true,
       [](UI& ui) {
         ui.settingBox->SetActive(true);
         return ui.settingBox.get();
       }},
      {"hell box at the menu", false,
       [](UI& ui) {
         ui.hellModeBox->SetActive(true);
         return ui.hellModeBox.get();
       }},
      {"skin box in play", true,
       [](UI& ui) {
         ui.skinBox->SetActive(true);
         return ui.skinBox.get();
       }},
      {"notice over a box in play", true,
       [](UI& ui) {
         ui.settingBox->SetActive(true);
         ui.MessageBox("notice", "");
         return ui.messagebox.get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    if (c.inPlay) Play();
    GameObject* box = c.open(*ui_);
    ASSERT_NE(box, nullptr);
    Frames(1);
    ASSERT_TRUE(box->activeInHierarchy());
    Back();
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_FALSE(Paused());
    if (c.inPlay) {
      EXPECT_EQ(mc::stat, mc::PLAYING);
    }
  }
  // The notice's box went first; the settings box under it waits for a second press.
  EXPECT_TRUE(Visible(ui_->settingBox));
  Back();
  EXPECT_FALSE(Visible(ui_->settingBox));
}

// The resource panel hides the in-game layer, whose level caption the menu shows: the key gives it back.
TEST_F(BackKeyTest, TheResourcePanelClosesBackToTheMenuWithItsCaption) {
  GameObject* box = ui_->secondFuncBox->transform()->Find(InfoBoxes::kResourceBox)->gameObject();
  box->GetComponent<TiliAddChild>()->ShowType(1);
  Frames(1);
  ASSERT_TRUE(box->activeInHierarchy());
  ASSERT_FALSE(Visible(ui_->gameScence));
  Back();
  EXPECT_FALSE(box->activeInHierarchy());
  EXPECT_TRUE(Visible(ui_->mainScence));
  EXPECT_TRUE(Visible(ui_->gameScence));
}

TEST_F(BackKeyTest, ANoticeRunsItsCallbackOnce) {
  int closed = 0;
  ui_->MessageBox("notice", "", [&] { ++closed; });
  Frames(1);
  Back();
  Back();
  EXPECT_EQ(closed, 1);
}

// The pause button's path both ways: the pause screen, the frozen clock, and back.
TEST_F(BackKeyTest, PausesDuringPlayAndResumesFromThePauseScreen) {
  Play();
  Back();
  EXPECT_TRUE(Visible(ball_->pausePanel));
  EXPECT_EQ(Time::timeScale(), 0);
  Back();
  EXPECT_FALSE(Visible(ball_->pausePanel));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

TEST_F(BackKeyTest, DoesNothingAtTheMenuWithNothingOpen) {
  Back();
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_FALSE(Paused());
}

// A yes/no box waits for its answer and a fail screen for its buttons; the key must not pause under them either.
TEST_F(BackKeyTest, LeavesAYesNoBoxAndTheFailScreenAsTheyAre) {
  Play();
  int answered = 0;
  ui_->MessageBoxYes_No(
      "take it?", "", [&] { ++answered; }, [&] { ++answered; }, 0);
  Frames(1);
  Back();
  EXPECT_TRUE(Visible(ui_->messagebox));
  EXPECT_EQ(answered, 0);
  EXPECT_FALSE(Paused());

  ui_->CloseMessageBox(0);
  ball_->Fail();
  Frames(2);
  ASSERT_TRUE(Visible(ball_->restartMenu2));
  Back();
  EXPECT_TRUE(Visible(ball_->restartMenu2));
  EXPECT_FALSE(Paused());
}
}  // namespace

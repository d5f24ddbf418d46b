#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "scenes/OutcomeScreens.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The real game scene, started as the start button would, with the fail and win screens a player taps through.
class OutcomeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(2, 5);
    // Taps reach the buttons only through the UI system, as in the game.
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ball_ = mc::Instance();
    ASSERT_TRUE(ball_);
    UI::Instance()->GamePlay();
    Frames(2);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  // A finger tap in the middle of a screen's button, found by its name.
  static void TapButton(const Ref<GameObject>& panel, const char* name) {
    ASSERT_TRUE(panel);
    Transform* t = panel->transform()->Find(std::string("Card/") + name);
    ASSERT_NE(t, nullptr) << name;
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << name << " is not on screen";
    const Rect r = static_cast<RectTransform*>(t)->worldRect();
    ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
    Frames(2);
    ScriptedInput::Release();
    Frames(2);
  }
  static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

  Ref<mc> ball_;
};

TEST_F(OutcomeScreensTest, ScreensStartHiddenAndHoldTheLabelsTheBallWrites) {
  for (const Ref<GameObject>* panel : {&ball_->restartMenu2, &ball_->completeOne, &ball_->finishMenu}) {
    ASSERT_TRUE(*panel);
    EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
  }
  ASSERT_TRUE(ball_->coin2x);
  EXPECT_TRUE(ball_->newRecord && ball_->nowScore && ball_->bestScore && ball_->coinsText && ball_->coinsText2);
  EXPECT_FALSE(ball_->newRecord->gameObject()->activeSelf());
}

TEST_F(OutcomeScreensTest, FailShowsScoreAndBestAndRetryReloadsTheSameLevel) {
  PlayerPrefs::SetInt(PrefKeys::bestScore, 100);
  mc::score = 120;
  ball_->Fail();
  Frames(2);
  ASSERT_TRUE(Shown(ball_->restartMenu2));
  EXPECT_EQ(ball_->nowScore->text(), "120");
  EXPECT_EQ(ball_->bestScore->text(), "120");
  EXPECT_TRUE(ball_->newRecord->gameObject()->activeInHierarchy());

  Ref<Base> before = Base::Instance();
  const int level = Loading::stageNo;
  TapButton(ball_->restartMenu2, OutcomeScreens::kRetryButton);
  Frames(30);
  EXPECT_FALSE(before) << "Retry reloads the game scene";
  EXPECT_EQ(Loading::stageNo, level);
  ASSERT_NE(mc::Instance(), nullptr);
  EXPECT_FALSE(mc::Instance()->restartMenu2->activeSelf()) << "the new attempt starts without the fail screen";
}

TEST_F(OutcomeScreensTest, WinScreensPayTheCoinsOnceAndNextLoadsTheNextLevel) {
  const int level = Loading::stageNo;
  mc::stageCoins = 0;
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 10);
  ball_->Win();
  Frames(30);
  ASSERT_TRUE(Shown(ball_->completeOne));
  EXPECT_FALSE(Shown(ball_->coin2x)) << "no video is ever ready, so no doubling is offered";
  EXPECT_EQ(ball_->coinsText->text(), "You Got 3 Coins");

  TapButton(ball_->completeOne, OutcomeScreens::kContinueButton);
  Frames(40);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 13);
  EXPECT_FALSE(Shown(ball_->completeOne));
  ASSERT_TRUE(Shown(ball_->finishMenu));
  EXPECT_EQ(ball_->coinsText2->text(), "You Got 3 Coins");

  Ref<Base> before = Base::Instance();
  TapButton(ball_->finishMenu, OutcomeScreens::kNextButton);
  Frames(10);
  EXPECT_FALSE(before) << "Next reloads the game scene";
  EXPECT_EQ(Loading::stageNo, level + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), 13) << "the coins were paid once";
}
}  // namespace

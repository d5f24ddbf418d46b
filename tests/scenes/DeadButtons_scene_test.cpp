/*
 * Drives the real game scene to the places where a video or a ticket is needed but not to be had,
 * and checks that a tap there is answered by the message box. Setup loads the scene with the UI
 * system installed, since taps travel through it. Each test brings up its screen by calling the
 * game's own methods, taps the control, then compares the box's text and checks that the game
 * state did not change.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/OutcomeScreenNames.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::FindDeep;
using GameSceneHarness::Frames;
using GameSceneHarness::Tap;

constexpr const char* kNoVideo = "No video available right now. Try again later.";
constexpr const char* kNoTicket = "No hell tickets left!";

// Buttons that cannot act yet, pressed by a finger in the real game scene: each must answer with the message box.
class DeadButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(30, 5);
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    ui_ = UI::Instance();
    ball_ = mc::Instance();
    ASSERT_TRUE(ui_ && ball_);
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  // An ASSERT that fails here leaves this helper but not the calling test, so the checks after the
  // call still run and may report follow-up failures.
  static void TapButton(const Ref<GameObject>& panel, const char* name) {
    ASSERT_TRUE(panel);
    Transform* t = FindDeep(panel->transform(), name);
    ASSERT_NE(t, nullptr) << name;
    ASSERT_TRUE(t->gameObject()->activeInHierarchy()) << name << " is not on screen";
    Tap(t);
  }
  // The box has to be on screen as well as hold the text, so a message left in a closed box does
  // not count.
  bool BoxSays(const std::string& text) const {
    return ui_->messagebox && ui_->messagebox->activeInHierarchy() && ui_->messageText &&
           ui_->messageText->text() == text;
  }

  Ref<UI> ui_;
  Ref<mc> ball_;
};

TEST_F(DeadButtonsTest, ReviveByVideoSaysNoVideoAndTheFailScreenStays) {
  ui_->GamePlay();
  Frames(2);
  ball_->Fail();
  Frames(2);
  // Makes sure the message is not already up, so that the check after the tap proves the tap
  // raised it.
  ASSERT_FALSE(BoxSays(kNoVideo));
  TapButton(ball_->restartADBTN, OutcomeScreenNames::kReviveVideoButton);
  EXPECT_TRUE(BoxSays(kNoVideo));
  EXPECT_EQ(mc::stat, mc::DEAD) << "no video, no revive";
  EXPECT_TRUE(ball_->restartMenu2->activeInHierarchy());
}

TEST_F(DeadButtonsTest, DoubleCoinsByVideoSaysNoVideoAndPaysNothing) {
  ui_->GamePlay();
  Frames(2);
  ball_->Win();
  // A newly unlocked skin may be offered first; the player says no.
  if (ui_->messagebox->activeInHierarchy()) Tap(ui_->messageNo->transform());
  ASSERT_FALSE(ui_->messagebox->activeInHierarchy());
  // The double-coins button is not expected at once after the win; these frames give it time to
  // appear.
  Frames(30);
  ASSERT_TRUE(ball_->coin2x && ball_->coin2x->activeInHierarchy());
  // Taken just before the tap, so any payout made by the tap itself would show as a difference.
  const int coins = mc::stageCoins;
  Tap(ball_->coin2x->transform());
  EXPECT_TRUE(BoxSays(kNoVideo));
  EXPECT_EQ(mc::stageCoins, coins);
}

TEST_F(DeadButtonsTest, TheHellBoxSaysNoTicketAtZeroAndItsTicketVideoSaysNoVideo) {
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 1);
  ui_->showHellModeBox();
  Frames(2);
  ASSERT_TRUE(ui_->hellModeBox->activeInHierarchy());
  EXPECT_FALSE(ui_->messagebox->activeInHierarchy()) << "a ticket left: nothing to say";

  TapButton(ui_->hellModeBox, "GetTickets");
  EXPECT_TRUE(BoxSays(kNoVideo));
  EXPECT_EQ(Base::currentTickets, 1);
  // Both boxes are closed before the ticket count drops to zero, so the second half opens the hell
  // box afresh and its message comes from that opening.
  ui_->CloseMessageBoxControl();
  ui_->closeHellModeBox();
  Frames(2);

  PlayerPrefs::SetInt(PrefKeys::currentTickets, 0);
  ui_->showHellModeBox();
  Frames(2);
  EXPECT_TRUE(BoxSays(kNoTicket));
  EXPECT_TRUE(ui_->hellModeBox->activeInHierarchy()) << "the box stays for its ticket video";
}
}  // namespace

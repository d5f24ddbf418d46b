#include <gtest/gtest.h>

#include "bot/AutoPlay.h"
#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The game scene with the bot on: after the attempt ends it taps through the screens on its own.
class AutoPlayerScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(3, 11);
    AutoPlay::Install();
    // Taps reach the buttons only through the UI system, as in the game.
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    // The bot starts through the start gate, whose clip runs before the level is built.
    for (int i = 0; i < 120 && mc::stat != mc::PLAYING; ++i) Frames(1);
    ASSERT_EQ(mc::stat, mc::PLAYING);
    ASSERT_NE(mc::Instance(), nullptr);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
};

TEST_F(AutoPlayerScreensTest, RetriesAfterAFailureButNotBeforeTheScreenCanBeRead) {
  Ref<Base> before = Base::Instance();
  mc::Instance()->Fail();
  Frames(20);
  EXPECT_TRUE(before) << "the fail screen is left up for a moment";
  Frames(60);
  EXPECT_FALSE(before) << "the bot pressed Retry and the scene reloaded";
  EXPECT_EQ(Loading::stageNo, 3);
}

// Over the fail screen, since a win may open a question of its own (a new skin).
TEST_F(AutoPlayerScreensTest, DeclinesAQuestionBoxOverTheScreens) {
  mc::Instance()->Fail();
  int yes = 0, no = 0;
  UI* ui = UI::Instance();
  ui->MessageBoxYes_No(
      "?", "",
      [&] {
        ++yes;
        ui->CloseMessageBox(0);
      },
      [&] {
        ++no;
        ui->CloseMessageBox(0);
      },
      1);
  Frames(60);
  EXPECT_EQ(no, 1) << "the bot declined the question";
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(ui->messagebox->activeSelf());
}

TEST_F(AutoPlayerScreensTest, ClosesANoticeAndTheAdBoxBeforeGoingOn) {
  Ref<Base> before = Base::Instance();
  mc::Instance()->Fail();
  UI* ui = UI::Instance();
  int closed = 0;
  ui->MessageBox("!", "", [&] { ++closed; });
  ui->OpenNOADBox(3, nullptr);
  ui->OpenADBox();
  // Each button waits to be read before the tap: the ad box, then the notice.
  Frames(100);
  EXPECT_EQ(closed, 1) << "the notice was closed";
  EXPECT_FALSE(ui->ADBox->activeSelf()) << "the ad box was closed";
  EXPECT_EQ(ui->ADTYPE, 0);
  EXPECT_TRUE(before) << "Retry waits its turn behind the boxes";
  Frames(100);
  EXPECT_FALSE(before) << "then the bot pressed Retry";
}

// Both win screens in a row: Continue pays the coins, Next loads the next level. The payout is read as
// the next level loads: once it runs, the bot collects that level's own coins.
TEST_F(AutoPlayerScreensTest, GoesOnThroughBothWinScreensToTheNextLevel) {
  Ref<Base> before = Base::Instance();
  mc::Instance()->Win();
  const int won = mc::stageCoins;
  // Up to the reload: the next level starts at once, and the bot would win that one too.
  for (int i = 0; i < 300 && before; ++i) Frames(1);
  EXPECT_FALSE(before) << "the bot pressed Continue and Next";
  EXPECT_EQ(Loading::stageNo, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalCash), won);
}
}  // namespace

#include <gtest/gtest.h>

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
    GameSceneHarness::Prepare(3, 11, true);
    // Taps reach the buttons only through the UI system, as in the game.
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(10);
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

TEST_F(AutoPlayerScreensTest, DeclinesAQuestionBoxOverTheScreens) {
  mc::Instance()->Win();
  int yes = 0, no = 0;
  UI* ui = UI::Instance();
  ui->MessageBoxYes_No("?", "", [&] { ++yes; ui->CloseMessageBox(0); }, [&] { ++no; ui->CloseMessageBox(0); }, 1);
  Frames(60);
  EXPECT_EQ(no, 1) << "the bot declined the question";
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(ui->messagebox->activeSelf());
}
}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "play/mc.h"
#include "progression/Activity7dayPanel.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color kPink = Colors::FromBytes(0xff, 0x4f, 0x7b);
const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
// The chips' translucent dark purple over the white test screen.
const Color kChipOnWhite = Colors::FromBytes(79, 71, 108);
// The in-game numbers' dark rim: its eight overlapping copies leave little of the white below showing.
const Color kRim = Colors::FromBytes(0x1e, 0x0c, 0x3c);

// The game scene's layers drawn over a white screen at 720x1280; saved when the variable names a file.
class MenuLayerRender : public OverlayShotTest {
 protected:
  MenuLayerRender() : OverlayShotTest(3) {}
};

TEST_F(MenuLayerRender, TheMenuShowsTheChipsABigPlayButtonAndTheButtonRow) {
  // The first start's login calendar, closed as the player closes it.
  GameSceneHarness::CloseCalendar();
  Frames(1);
  const std::vector<std::uint8_t> px = Draw("TORVEL_MENU_SHOT");
  // Three currency chips along the top.
  for (int x0 : {40, 270, 500}) EXPECT_GT(CountNear(px, x0, 1185, x0 + 170, 1235, kChipOnWhite, 14), 3000) << x0;
  // The green Play pill (420 x 136, 330 above the foot) with its white caption and play mark.
  EXPECT_GT(CountNear(px, 170, 270, 550, 325, kGreen, 16), 15000);
  EXPECT_GT(CountNear(px, 190, 290, 540, 370, Colors::white, 30), 1500);
  // The row: purple gear, two blue buttons, the pink hell-mode button.
  EXPECT_GT(CountNear(px, 80, 100, 172, 200, kCard, 16), 3000);
  for (int x0 : {236, 392}) EXPECT_GT(CountNear(px, x0, 100, x0 + 92, 200, kBlue, 16), 3000) << x0;
  EXPECT_GT(CountNear(px, 548, 100, 640, 200, kPink, 16), 3000);
  // No bars of play and no pause card yet.
  EXPECT_EQ(CountNear(px, 60, 400, 660, 1000, kCard, 8), 0);
}

TEST_F(MenuLayerRender, ThePauseScreenShowsItsCardResumeRestartAndTheSwitches) {
  UI::Instance()->GamePlay();
  Frames(3);
  mc::Instance()->PauseGame();
  Frames(2);
  const std::vector<std::uint8_t> px = Draw("TORVEL_PAUSE_SHOT");
  // The card (600 x 660, 40 above the centre) in its own colour.
  EXPECT_GT(CountNear(px, 80, 370, 640, 990, kCard, 10), 120000);
  // The gold title band, green Resume under it, blue Restart, two blue switches at the foot.
  EXPECT_GT(CountNear(px, 100, 900, 620, 970, Colors::FromBytes(0xff, 0xd5, 0x4a), 40), 400);
  EXPECT_GT(CountNear(px, 160, 745, 560, 790, kGreen, 16), 10000);
  EXPECT_GT(CountNear(px, 160, 600, 560, 640, kBlue, 16), 10000);
  for (int x0 : {113, 251}) EXPECT_GT(CountNear(px, x0, 420, x0 + 80, 500, kBlue, 20), 1500) << x0;
  // The way home, pink, at the right end of the foot.
  EXPECT_GT(CountNear(px, 527, 420, 607, 500, kPink, 20), 1500);
  // The menu's Play button is gone.
  EXPECT_EQ(CountNear(px, 170, 270, 550, 325, kGreen, 16), 0);

  // The settings box over it: its own card with the two switch rows and a pink close button.
  UI::Instance()->settingBox->SetActive(true);
  Frames(1);
  const std::vector<std::uint8_t> box = Draw("TORVEL_SETTINGS_SHOT");
  const Color inset = Colors::FromBytes(0x2a, 0x1e, 0x58);
  for (int y0 : {690, 555}) EXPECT_GT(CountNear(box, 130, y0, 440, y0 + 70, inset, 10), 10000) << y0;
  EXPECT_GT(CountNear(box, 130, 700, 400, 750, Colors::white, 30), 800) << "the row's caption";
  for (int y0 : {690, 555}) EXPECT_GT(CountNear(box, 510, y0, 580, y0 + 70, kBlue, 20), 1500) << y0;
  EXPECT_GT(CountNear(box, 600, 870, 670, 935, kPink, 20), 1500);
}
TEST_F(MenuLayerRender, PlayBringsTheTopBarTheLevelBarAndOnAFirstGameTheDragHint) {
  UI::Instance()->GamePlay();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_HUD_SHOT");
  // Pause at the top left, the coin chip at the top right.
  EXPECT_GT(CountNear(px, 40, 1170, 112, 1240, kCard, 16), 2000);
  EXPECT_GT(CountNear(px, 520, 1185, 690, 1235, kChipOnWhite, 14), 3000);
  // The level bar: the pink current level on its left end.
  EXPECT_GT(CountNear(px, 96, 1070, 150, 1110, kPink, 16), 700);
  // The hint's dark pill low on the screen with its white text.
  EXPECT_GT(CountNear(px, 150, 270, 570, 330, kChipOnWhite, 40), 10000);
  EXPECT_GT(CountNear(px, 170, 280, 550, 320, Colors::white, 30), 600);
  // The menu has gone.
  EXPECT_EQ(CountNear(px, 170, 270, 550, 325, kGreen, 16), 0);
}
// The white score over the white column's top (the test screen is white): a dark rim rings every digit.
TEST_F(MenuLayerRender, TheScoreReadsOverAWhiteColumn) {
  UI::Instance()->GamePlay();
  mc::score = 888;
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_SCORE_SHOT");
  // The score's box: 440 x 100 under the level bar, 200 to 300 pixels from the top.
  EXPECT_GT(CountNear(px, 140, 980, 580, 1080, kRim, 20), 1000);
  EXPECT_EQ(CountNear(px, 0, 0, 720, 980, kRim, 20), 0) << "the rim is the score's, above the ball's band";
}

TEST_F(MenuLayerRender, AHellStageCountsItsEntriesWhereTheLevelBarWouldBe) {
  Base::GameMode = 1;
  UI::Instance()->GamePlay();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_HELL_SHOT");
  Base::GameMode = 0;
  EXPECT_FALSE(UI::Instance()->InfoBox->activeSelf());
  // The gold count of entries passed under the top bar, "remaining" on its dark pill below it.
  EXPECT_GT(CountNear(px, 300, 1050, 440, 1140, Colors::FromBytes(0xff, 0xd5, 0x4a), 40), 800);
  EXPECT_GT(CountNear(px, 220, 990, 500, 1030, kChipOnWhite, 30), 5000);
  EXPECT_EQ(CountNear(px, 96, 1070, 150, 1110, kPink, 16), 0) << "no level bar";
}
}  // namespace

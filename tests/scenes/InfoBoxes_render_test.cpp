#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Screen.h"
#include "scenes/SkinContent.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kInset = Colors::FromBytes(0x2a, 0x1e, 0x58);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);

// The game scene's boxes drawn over a white screen at 720x1280; saved when the variable names a file.
class InfoBoxesRender : public OverlayShotTest {
 protected:
  InfoBoxesRender() : OverlayShotTest(2) {}
};

TEST_F(InfoBoxesRender, TheSkinPopupShowsThatSkinsPreviewAndFillsItsBarToTheProgress) {
  UI::Instance()->showSkin(1, 3, 10, "Reach level 10");
  Frames(2);
  const std::vector<std::uint8_t> px = Draw("TORVEL_SKIN_SHOT");
  // The lit ball in the skin's own body colour, in the middle of the round stage.
  const Color body = SkinContent::Palettes()[1].body;
  EXPECT_GT(CountNear(px, 290, 740, 430, 880, body, 30), 2000);
  EXPECT_EQ(CountNear(px, 290, 740, 430, 880, SkinContent::Palettes()[0].body, 30), 0) << "only skin 1 shows";
  // Three tenths of the bar are gold, the rest is the empty track.
  EXPECT_GT(CountNear(px, 140, 452, 255, 488, kGold, 30), 3000);
  EXPECT_EQ(CountNear(px, 300, 452, 580, 488, kGold, 30), 0);
  EXPECT_GT(CountNear(px, 300, 452, 580, 488, kInset, 12), 5000);
}

// The tickets with the video offer for more at the top, the stages in their list below.
TEST_F(InfoBoxesRender, TheHellBoxShowsTheTicketsTheVideoOfferAndTheStageList) {
  Base::currentLevel = 25;
  UI::Instance()->showHellModeBox();
  Frames(2);
  ASSERT_TRUE(UI::Instance()->hellModeBox->activeSelf());
  const std::vector<std::uint8_t> px = Draw("TORVEL_HELL_SHOT");
  // The gold count beside the ticket and the blue button at the strip's right end (the card's top is at 1190).
  EXPECT_GT(CountNear(px, 225, 950, 335, 1040, kGold, 40), 800);
  EXPECT_GT(CountNear(px, 350, 960, 620, 1030, kBlue, 20), 8000);
  // Rows in their lighter purple, one under the other, each with its gold name: the first and the fourth.
  const Color row = Colors::FromBytes(0x5e, 0x2a, 0x74);
  for (int top : {848, 368}) {
    SCOPED_TRACE(top);
    EXPECT_GT(CountNear(px, 80, top - 145, 640, top - 5, row, 10), 25000);
    EXPECT_GT(CountNear(px, 194, top - 60, 515, top - 14, kGold, 40), 300);
  }
}

TEST_F(InfoBoxesRender, TheAdBoxShowsItsLoadingRingOverEverything) {
  UI* ui = UI::Instance();
  ui->MessageBox("!", "");
  ui->OpenNOADBox(0, nullptr);
  ui->OpenADBox();
  Frames(10);
  const std::vector<std::uint8_t> px = Draw("TORVEL_ADBOX_SHOT");
  // The gold ring around the video icon, and no green OK of the message box below it.
  EXPECT_GT(CountNear(px, 270, 740, 450, 920, kGold, 60), 2000);
  EXPECT_EQ(CountNear(px, 250, 470, 470, 560, Colors::FromBytes(0x2e, 0xc4, 0x6b), 20), 0);
}
// The smaller cards and the second boxes: each shows its gold title and its pink close button at the corner.
TEST_F(InfoBoxesRender, EachCardShowsItsTitleAndItsCloseButton) {
  const Color pink = Colors::FromBytes(0xff, 0x4f, 0x7b);
  UI* ui = UI::Instance();
  struct Case {
    const char* shot;
    GameObject* box;
    int titleY;  // pixel row of the title band's middle
    int closeY;  // pixel row of the close button's middle
  };
  GameObject* gift = ui->secondFuncBox->transform()->Find("GiftBox")->gameObject();
  GameObject* resources = ui->secondFuncBox->transform()->Find("ResourceBox")->gameObject();
  for (const Case& c :
       {Case{"TORVEL_SKILL_SHOT", ui->skillInfoBox.get(), 910, 972},
        Case{"TORVEL_CHANCE_SHOT", ui->skinChanceBox.get(), 880, 942},
        Case{"TORVEL_SKINBOX_SHOT", ui->skinBox.get(), 880, 942}, Case{"TORVEL_GIFT_SHOT", gift, 1080, 1142},
        Case{"TORVEL_RESOURCE_SHOT", resources, 1040, 1102}}) {
    SCOPED_TRACE(c.shot);
    c.box->SetActive(true);
    Frames(1);
    const std::vector<std::uint8_t> px = Draw(c.shot);
    EXPECT_GT(CountNear(px, 160, c.titleY - 30, 560, c.titleY + 30, kGold, 40), 300);
    EXPECT_GT(CountNear(px, 580, c.closeY - 40, 720, c.closeY + 40, pink, 20), 2000);
    c.box->SetActive(false);
  }
}
}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "support/OverlayShotTest.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);

// The game scene's screens drawn over a white screen at 720x1280; saved when the variable names a file.
class OutcomeScreensRender : public OverlayShotTest {
 protected:
  OutcomeScreensRender() : OverlayShotTest(2) {}
  void SetUp() override {
    OverlayShotTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UI::Instance()->GamePlay();
    Frames(2);
  }
};

const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color kTokenTile = Colors::FromBytes(0x8a, 0x4c, 0xe6);
const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kMuted = Colors::FromBytes(0xc9, 0xbf, 0xf0);

TEST_F(OutcomeScreensRender, TheFailScreenShowsScoresBothReviveOffersAndRetry) {
  mc::score = 42;
  mc::Instance()->Fail();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_FAIL_SHOT");
  // The card (620 x 800, 20 above the centre) in its own colour.
  EXPECT_GT(CountNear(px, 60, 270, 660, 1050, kCard, 12), 150000);
  // The pink title in the card's top band, white numbers in the two score boxes.
  EXPECT_GT(CountNear(px, 60, 955, 660, 1025, Colors::FromBytes(0xff, 0x4f, 0x7b), 40), 300);
  EXPECT_GT(CountNear(px, 100, 770, 620, 850, Colors::white, 40), 300);
  // The revive offers side by side: the video tile on the left, the token tile with its gold price on the right.
  EXPECT_GT(CountNear(px, 84, 462, 346, 688, kBlue, 20), 20000);
  EXPECT_EQ(CountNear(px, 374, 462, 636, 688, kBlue, 20), 0);
  EXPECT_GT(CountNear(px, 374, 462, 636, 688, kTokenTile, 20), 20000);
  EXPECT_GT(CountNear(px, 480, 560, 600, 650, kGold, 40), 200) << "the price of two tokens";
  // Retry in green across the card's foot.
  EXPECT_GT(CountNear(px, 150, 300, 570, 404, kGreen, 20), 25000);
  // The hell-stage note under the offers stays covered.
  EXPECT_LT(CountNear(px, 60, 470, 660, 560, kMuted, 30), 1000) << "only the edges of the white captions";
}

TEST_F(OutcomeScreensRender, AHellStageFailureLeavesNoReviveOffer) {
  Base::GameMode = 1;
  mc::Instance()->Fail();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_HELL_FAIL_SHOT");
  EXPECT_GT(CountNear(px, 60, 270, 660, 1050, kCard, 12), 200000);
  EXPECT_EQ(CountNear(px, 60, 450, 660, 700, kBlue, 20), 0);
  EXPECT_EQ(CountNear(px, 60, 450, 660, 700, kTokenTile, 20), 0);
  EXPECT_GT(CountNear(px, 150, 300, 570, 404, kGreen, 20), 25000) << "Retry stays";
  EXPECT_GT(CountNear(px, 60, 470, 660, 560, kMuted, 30), 3000) << "the word that hell stages have no revive";
}

TEST_F(OutcomeScreensRender, TheFirstWinScreenShowsTheCoinsTheDoublingOfferContinueAndTheCounter) {
  mc::Instance()->Win();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_WIN_SHOT");
  EXPECT_GT(CountNear(px, 60, 220, 660, 1060, kCard, 12), 100000);
  // Gold title, the pile of coins over the amount, white coin line.
  EXPECT_GT(CountNear(px, 60, 960, 660, 1040, kGold, 40), 300);
  EXPECT_GT(CountNear(px, 180, 760, 540, 950, Colors::FromBytes(0xf5, 0xb0, 0x28), 60), 4000);
  EXPECT_GT(CountNear(px, 120, 650, 600, 710, Colors::white, 40), 300);
  // The blue doubling offer, green Continue, and the coin counter at the top right.
  EXPECT_GT(CountNear(px, 120, 500, 600, 600, kBlue, 20), 25000);
  EXPECT_GT(CountNear(px, 150, 370, 570, 470, kGreen, 20), 25000);
  EXPECT_GT(CountNear(px, 470, 1170, 560, 1250, Colors::FromBytes(0xf5, 0xb0, 0x28), 60), 800);
}
}  // namespace

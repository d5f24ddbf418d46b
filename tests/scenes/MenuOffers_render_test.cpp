#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "progression/NewAddNanGuaReward.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/OverlayShot.h"
#include "support/PixelCount.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGold = Colors::FromBytes(0xff, 0xd5, 0x4a);
const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);
const Color kBlue = Colors::FromBytes(0x3b, 0x8b, 0xf0);
const Color kCard = Colors::FromBytes(0x3d, 0x2c, 0x7a);
const Color kOfferTile = Colors::FromBytes(0x8a, 0x4c, 0xe6);
const Color kJackpot = Colors::FromBytes(0xff, 0xa0, 0x30);

// A day cell's rectangle on the 720x1280 screen (origin bottom-left), its frame included.
struct Box {
  int x0, y0, x1, y1;
};
// Days 1 to 4 in the upper row, 5 and 6 below, 7 two cells wide beside them.
constexpr std::array<Box, 7> kCells{{{50, 700, 208, 916},
                                     {204, 700, 362, 916},
                                     {358, 700, 516, 916},
                                     {512, 700, 670, 916},
                                     {50, 484, 208, 700},
                                     {204, 484, 362, 700},
                                     {358, 484, 670, 700}}};

// The game scene on 7 November 2018 at 14:05, its UI layers drawn over white at 720x1280; each
// picture is saved when its variable names a file. The saved state is set before the scene is created.
class MenuOffersRender : public ::testing::Test {
 protected:
  void SetUp() override {
    shot_ = OverlayShot::Open();
    if (!shot_) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    Clock::Set(DateTime::FromFields(2018, 11, 7, 14, 5, 9));
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }
  // A player whose last reward day (the n-th) was yesterday; 0: a first start.
  static void RewardDaysBefore(int days) {
    if (days == 0) return;
    PlayerPrefs::SetInt(PrefKeys::rewardsTimes, days);
    PlayerPrefs::SetString(PrefKeys::lastrewards, "2018#11#6#5#9");
  }
  void Load() {
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(3);
  }
  std::vector<std::uint8_t> Draw(const char* variable) {
    std::vector<std::uint8_t> px = shot_->Draw(variable);
    EXPECT_EQ(px.size(), 720u * 1280u * 4u);
    return px;
  }
  static int In(const std::vector<std::uint8_t>& px, const Box& b, const Color& c, int tolerance) {
    return CountNear(px, b.x0, b.y0, b.x1, b.y1, c, tolerance);
  }
  // Checks the calendar of the given reward day: the received days ticked, today's framed in gold.
  void ExpectCalendar(const std::vector<std::uint8_t>& px, int today) {
    for (int d = 1; d <= 7; ++d) {
      SCOPED_TRACE("day " + std::to_string(d));
      const Box& cell = kCells[static_cast<std::size_t>(d - 1)];
      const bool received = d < today && !(today >= 8 && d == 7);
      const bool framed = d == today || (today >= 8 && d == 7);
      if (received)
        EXPECT_GT(In(px, cell, kGreen, 20), 2500) << "the tick";
      else
        EXPECT_EQ(In(px, cell, kGreen, 20), 0);
      if (framed)
        EXPECT_GT(In(px, cell, kGold, 24), 1500) << "the frame";
      else
        EXPECT_LT(In(px, cell, kGold, 24), 100);
    }
  }

 private:
  std::unique_ptr<OverlayShot> shot_;
};

TEST_F(MenuOffersRender, TheFirstStartsCalendarFramesDayOneAndDimsTheRest) {
  Load();
  const std::vector<std::uint8_t> px = Draw("TORVEL_CALENDAR_DAY1_SHOT");
  // The card over the menu, the menu's pink hell button dimmed under its shade.
  EXPECT_GT(CountNear(px, 40, 250, 680, 470, kCard, 10), 60000);
  EXPECT_EQ(CountNear(px, 548, 100, 640, 200, Colors::FromBytes(0xff, 0x4f, 0x7b), 16), 0);
  ExpectCalendar(px, 1);
  EXPECT_LT(In(px, kCells[6], kJackpot, 50), 3000) << "the jackpot is still to come: dimmed";
}

TEST_F(MenuOffersRender, OnTheThirdDayTwoDaysAreTicked) {
  RewardDaysBefore(2);
  Load();
  ExpectCalendar(Draw("TORVEL_CALENDAR_DAY3_SHOT"), 3);
}

TEST_F(MenuOffersRender, OnTheNinthDayTheFirstSixAreTickedAndTheJackpotIsOpenAgain) {
  RewardDaysBefore(8);
  Load();
  const std::vector<std::uint8_t> px = Draw("TORVEL_CALENDAR_DAY9_SHOT");
  ExpectCalendar(px, 9);
  EXPECT_GT(In(px, kCells[6], kJackpot, 50), 20000) << "the bright backdrop";
}

TEST_F(MenuOffersRender, TheMenuWithoutTheCalendarShowsTheReviveOfferBesideTheCalendarButton) {
  RewardDaysBefore(1);
  PlayerPrefs::SetString(PrefKeys::lastrewards, "2018#11#7#0#0");
  Loading::stageNo = 3;
  Load();
  const std::vector<std::uint8_t> px = Draw("TORVEL_REVIVE_OFFER_SHOT");
  // The offer's purple tile top right with its gold foot, the blue calendar button top left.
  EXPECT_GT(CountNear(px, 560, 990, 692, 1135, kOfferTile, 16), 8000);
  EXPECT_GT(CountNear(px, 570, 990, 680, 1030, kGold, 30), 1500);
  EXPECT_GT(CountNear(px, 30, 1014, 142, 1126, kBlue, 16), 5000);
  // No calendar card, and Play is there.
  EXPECT_EQ(CountNear(px, 40, 450, 680, 950, kCard, 10), 0);
  EXPECT_GT(CountNear(px, 170, 270, 550, 325, kGreen, 16), 15000);
}

TEST_F(MenuOffersRender, AFailureAtNinetyPercentPutsTheFirstReviveGuideOverTheFailScreen) {
  RewardDaysBefore(1);
  PlayerPrefs::SetString(PrefKeys::lastrewards, "2018#11#7#0#0");
  Load();
  UI::Instance()->GamePlay();
  Frames(3);
  mc* ball = mc::Instance();
  ball->currentPlayformId = static_cast<int>(Base::Instance()->platforms.size() - 1) * 9 / 10;
  ball->Fail();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_FIRST_REVIVE_SHOT");
  // The guide's card, the gold title, the blue video button and the big white share.
  EXPECT_GT(CountNear(px, 80, 380, 640, 980, kCard, 10), 100000);
  EXPECT_GT(CountNear(px, 80, 845, 640, 915, kGold, 40), 800);
  EXPECT_GT(CountNear(px, 120, 494, 600, 606, kBlue, 20), 30000);
  EXPECT_GT(CountNear(px, 200, 720, 520, 830, Colors::white, 30), 3000);
}

TEST_F(MenuOffersRender, RewardPopupsRiseWithTheirIcons) {
  RewardDaysBefore(1);
  PlayerPrefs::SetString(PrefKeys::lastrewards, "2018#11#7#0#0");
  Load();
  UI::Instance()->GamePlay();
  auto* popups = FindObjectOfType<NewAddNanGuaReward>();
  ASSERT_NE(popups, nullptr);
  popups->Add("spirit");
  Frames(20);
  popups->Add("lihua");
  Frames(20);
  popups->Add("vampire");
  Frames(8);
  const std::vector<std::uint8_t> px = Draw("TORVEL_REWARD_POPUPS_SHOT");
  EXPECT_EQ(popups->_List.size(), 3u);
  // The spirit's teal drop, the firework's sparks and the bat's purple above the middle of the screen.
  const Box above{220, 660, 500, 1080};
  EXPECT_GT(In(px, above, Colors::FromBytes(0x00, 0xa8, 0x84), 60), 300);
  EXPECT_GT(In(px, above, Colors::FromBytes(0x4f, 0xc3, 0xf7), 40), 30);
  EXPECT_GT(In(px, above, Colors::FromBytes(0x5a, 0x36, 0xaa), 50), 300);
}
}  // namespace

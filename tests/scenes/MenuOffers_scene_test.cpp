/*
 * Plays the login calendar and the revive offer through whole loads of the game scene on a set
 * clock, then checks the saved preferences, the menu's chips and which panels are active. The
 * fixture prepares the stage and the clock, Load creates the scene and fetches its UI, and the
 * lookups walk from the menu's root by path, so Load must come before any of them. Saved reward
 * state and the clock carry over between loads within a test, which is how a reload, a later hour
 * or the next day is played.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/M_ChanceToGetReviveShowCheck.h"
#include "scenes/LoginCalendarContent.h"
#include "scenes/MenuLayer.h"
#include "scenes/MenuOffers.h"
#include "support/AdVideo.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The game scene's menu on a set clock, with the calendar and the revive offer a player meets there.
class MenuOffersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stage 4: past the offer's stage threshold (3).
    GameSceneHarness::Prepare(3, 7);
    Clock::Set(DateTime::FromFields(2018, 11, 7, 14, 5, 9));
    UiSystem::Install();
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  // Creates the scene as a launch or a reload does.
  void Load() {
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    // Fetched again on every load, so that the lookups go to the UI of the scene just created.
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
  }
  // Finds an object below the offers' holder by child names joined with slashes. A path that leads
  // nowhere fails the test with its text and yields null, which Tap checks before use.
  GameObject* Under(const std::string& path) const {
    Transform* t = ui_->mainScence->transform()->Find(std::string(MenuOffers::kHolder) + "/" + path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  bool CalendarOpen() const { return Under(LoginCalendarContent::kPanel)->activeInHierarchy(); }
  bool OfferShown() const { return Under(M_ChanceToGetReviveShowCheck::kOffer)->activeInHierarchy(); }
  std::string Chip(const char* chip) const {
    return ui_->mainScence->transform()
        ->Find(std::string("Currencies/") + chip + "/Amount")
        ->gameObject()
        ->GetComponent<Text>()
        ->text();
  }
  static void Tap(GameObject* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->activeInHierarchy()) << control->name();
    GameSceneHarness::Tap(control->transform());
  }

  UI* ui_ = nullptr;
};

TEST_F(MenuOffersTest, TheFirstStartEverPaysAfterTheScenesSpiritPointAndOpensTheCalendarInsteadOfTheOffer) {
  Load();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 11) << "the scene's 1, then the grant's 10";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 1);
  // The stamp holds year, month, day, minute and second; the hour, 14 here, is not in it.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::lastrewards), "2018#11#7#5#9");
  EXPECT_EQ(Base::currentSpirit, 11);
  EXPECT_EQ(Chip(MenuLayer::kReviveChip), "3");
  EXPECT_TRUE(CalendarOpen());
  EXPECT_FALSE(OfferShown()) << "the offer never opens over the calendar";

  // Its OK closes it; the calendar button opens it again.
  Tap(Under(std::string(LoginCalendarContent::kPanel) + "/Card/" + LoginCalendarContent::kOkButton));
  EXPECT_FALSE(CalendarOpen());
  Tap(Under(MenuOffers::kCalendarButton));
  EXPECT_TRUE(CalendarOpen());
}

TEST_F(MenuOffersTest, AReloadOnTheSameDayGrantsNothingAndTheOfferShowsUntilItIsPressed) {
  Load();
  // The first load takes the day's grant and opens the calendar. Only a second one on the same
  // date leaves the calendar closed and the offer free to show.
  Load();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 1);
  // The 11 points of the first load are not carried over: the count is back at the scene's 1, with
  // no grant of 10 on top.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 1) << "only the scene's own point";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3);
  EXPECT_FALSE(CalendarOpen());
  ASSERT_TRUE(OfferShown());

  AdVideo::Ready();
  Tap(Under(M_ChanceToGetReviveShowCheck::kOffer));
  EXPECT_TRUE(ui_->ADBox->activeInHierarchy());
  EXPECT_EQ(ui_->ADTYPE, 4);
  ASSERT_TRUE(AdVideo::WatchToEnd());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 5) << "the offer's video pays two tokens";
  EXPECT_FALSE(ui_->ADBox->activeInHierarchy());
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LoginSeeAdGetReward_Time), "11/07/2018 14:05:09");
  // The clock reads 14:35:09 after this step and 15:06:09 after the next, 30 and 61 minutes past
  // the stamp. Both fall on the same date, so no new grant puts the calendar in the offer's place.
  Clock::Advance(30 * 60);
  Load();
  EXPECT_FALSE(OfferShown()) << "pressed half an hour ago";
  Clock::Advance(31 * 60);
  Load();
  EXPECT_TRUE(OfferShown());
}

TEST_F(MenuOffersTest, TheNextDayPaysTenSpiritAndOpensTheCalendarOnDayTwo) {
  Load();
  Clock::Advance(24 * 3600);
  Load();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 11);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3) << "no tokens after the first day";
  ASSERT_TRUE(CalendarOpen());
  const std::string day = std::string(LoginCalendarContent::kPanel) + "/Card/Days/";
  // The cells are named by day number from 1, so day 1 must carry the received mark and day 2 the
  // one for today.
  EXPECT_TRUE(Under(day + "1/Cell/picHasGot")->activeSelf());
  EXPECT_TRUE(Under(day + "2/Cell/nice")->activeSelf());
  EXPECT_EQ(Under(day + "2/Cell/HasNotGet/Text_has_not_get")->GetComponent<Text>()->text(), "Day 2");
  EXPECT_FALSE(OfferShown());
}
}  // namespace

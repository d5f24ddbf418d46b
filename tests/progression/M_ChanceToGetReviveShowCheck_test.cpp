/*
 * Checks when the menu offers a revive for watching an ad, and how pressing that offer delays the
 * next one. Two stored moments, the calendar's last opening and the last press, each hold the
 * offer back for an hour; an open calendar, the number of tokens and the stage can hold it back as
 * well. OfferShown builds a new menu holder on each call and reports whether its offer came up, so
 * one test can ask repeatedly while the clock and the store change in between.
 */
#include "progression/M_ChanceToGetReviveShowCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progression/seeAdGetRevive.h"
#include "services/AdsManager.h"
#include "support/AdVideo.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
// 7 November 2018, 14:05:09 local time.
const DateTime kNow = DateTime::FromFields(2018, 11, 7, 14, 5, 9);

// The clock stands at kNow until a test advances it, so the ages of stored moments are exact to
// the second.
class ReviveOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    ClassState::ResetAll();
    Clock::Set(kNow);
    // A player at stage 4 (ADForReviveLev is 3 in the packaged table) with 5 tokens: the offer's own case.
    Loading::stageNo = 3;
    PlayerPrefs::SetInt(PrefKeys::revivemoney, 5);
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Clock::Release();
  }
  // The menu's holder with its hidden offer and the calendar beside it, created as the scene creates it.
  bool OfferShown(bool calendarOpen = false) {
    GameObject* holder = GameObject::CreateWith<RectTransform>("Offers");
    // The holder stays inactive until the offer and the calendar exist under the names the check
    // uses, because the check decides on activation. The result is read right afterwards, without
    // a frame.
    holder->SetActive(false);
    offer = GameObject::CreateWith<RectTransform>(M_ChanceToGetReviveShowCheck::kOffer, holder->transform());
    offer->SetActive(false);
    GameObject::CreateWith<RectTransform>(M_ChanceToGetReviveShowCheck::kCalendar, holder->transform())
        ->SetActive(calendarOpen);
    holder->AddComponent<M_ChanceToGetReviveShowCheck>();
    holder->SetActive(true);
    return offer->activeSelf();
  }
  // Counts back from kNow and not from the running clock. A negative argument gives a later
  // moment: -120 is 16:05:09 on the same day.
  static std::string MinutesAgo(double minutes) { return kNow.AddSeconds(-minutes * 60).Format("MM/dd/yyyy HH:mm:ss"); }

  Ref<GameObject> offer;
  std::vector<std::filesystem::path> savedPaths_;
};

// Apart from the rows that combine several values, each case departs from the good one in a single
// input. The limits are tight: 59 minutes holds the offer back and exactly 60 does not, 22 tokens
// pass and 23 do not, and stageNo 2 fails because 2 + 1 is not above 3.
TEST_F(ReviveOfferTest, WhatHoldsTheOfferBack) {
  struct Case {
    const char* name;
    std::string calendarOpened;  // "7dayUIOpenTime"
    std::string pressed;         // "LoginSeeAdGetReward_Time"
    bool calendarShown;
    int tokens;
    int stageNo;
    bool shown;
  };
  const Case cases[] = {
      {"nothing holds it back", "", "", false, 5, 3, true},
      {"calendar opened 59 minutes ago, whatever else holds", MinutesAgo(59), "", false, 0, 50, false},
      {"calendar opened 61 minutes ago", MinutesAgo(61), "", false, 5, 3, true},
      {"the calendar is open beside it", "", "", true, 5, 3, false},
      {"pressed 30 minutes ago", "", MinutesAgo(30), false, 5, 3, false},
      {"pressed 61 minutes ago, stage 4, 5 tokens", "", MinutesAgo(61), false, 5, 3, true},
      {"pressed exactly an hour ago", "", MinutesAgo(60), false, 5, 3, true},
      {"pressed 30 minutes ago, written in the spirit timer's form", "",
       kNow.AddSeconds(-30 * 60).Format("yyyy-MM-dd   HH:mm:ss"), false, 5, 3, false},
      {"a moment later today on a clock set back", "", MinutesAgo(-120), false, 5, 3, false},
      {"23 tokens, never pressed", "", "", false, 23, 3, false},
      {"22 tokens", "", "", false, 22, 3, true},
      {"stage 3: stage + 1 is not above 3", "", "", false, 5, 2, false},
      {"a high stage", "", "", false, 5, 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four inputs are written on each pass, since the store and the stage number carry over
    // from the case before.
    PlayerPrefs::SetString(PrefKeys::SevenDayUIOpenTime, c.calendarOpened);
    PlayerPrefs::SetString(PrefKeys::LoginSeeAdGetReward_Time, c.pressed);
    PlayerPrefs::SetInt(PrefKeys::revivemoney, c.tokens);
    Loading::stageNo = c.stageNo;
    EXPECT_EQ(OfferShown(c.calendarShown), c.shown);
  }
}

// The text fits neither of the two accepted date forms. The offer is shown as if nobody had
// pressed, and two checks of the same text leave a single log line, so a bad value does not fill
// the log each time the menu opens.
TEST_F(ReviveOfferTest, AnUnreadableMomentCountsAsNeverSetAndIsSaidOnce) {
  PlayerPrefs::SetString(PrefKeys::LoginSeeAdGetReward_Time, "07.11.2018 14:00");
  EXPECT_TRUE(OfferShown());
  EXPECT_TRUE(OfferShown());
  EXPECT_EQ(DebugLog::LinesWith("\"07.11.2018 14:00\""), 1);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LoginSeeAdGetReward_Time), "07.11.2018 14:00") << "only read";
}

TEST_F(ReviveOfferTest, APressWithTimeRegistrationKeepsTheNextOffersAwayForAnHour) {
  ASSERT_TRUE(OfferShown());
  // Makes a video available first, because the press is expected to start playing one at once.
  AdVideo::Ready();
  UI* ui = GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
  ui->ADBox = GameObject::CreateWith<RectTransform>("ADBox");
  ui->ADBox->SetActive(false);
  seeAdGetRevive* button = offer->AddComponent<seeAdGetRevive>();
  // Called by its operation name, the way a button calls it, the press stores the moment and sets
  // ADTYPE to 4; the direct call with false in the next test gives 3 and stores nothing.
  ASSERT_TRUE(button->CallOperation("onClick"));

  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::LoginSeeAdGetReward_Time), "11/07/2018 14:05:09");
  EXPECT_EQ(ui->ADTYPE, 4);
  EXPECT_TRUE(ui->ADBox->activeSelf()) << "the press shows the ad box and plays its video";
  EXPECT_TRUE(AdsManager::Instance()->AdShowing());
  EXPECT_TRUE(offer->activeSelf()) << "a shown offer stays until the scene hides it";

  // 59:59 is 3599 seconds after the press and still inside the hour; one more second makes 3600
  // and the offer returns. Each check looks at a newly built offer, not at the one that was
  // pressed.
  Clock::Advance(59 * 60 + 59);
  EXPECT_FALSE(OfferShown());
  Clock::Advance(1);
  EXPECT_TRUE(OfferShown());
}

TEST_F(ReviveOfferTest, APressWithoutTimeRegistrationLeavesTheMomentAlone) {
  AdVideo::Ready();
  UI* ui = GameObject::CreateWith<RectTransform>("UI")->AddComponent<UI>();
  ui->ADBox = GameObject::CreateWith<RectTransform>("ADBox");
  ui->ADBox->SetActive(false);
  GameObject::CreateWith<RectTransform>("Button")->AddComponent<seeAdGetRevive>()->onClick(false);
  // The key must be absent, not merely old: with no stored press the next offer comes up
  // immediately.
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::LoginSeeAdGetReward_Time));
  EXPECT_EQ(ui->ADTYPE, 3);
  EXPECT_TRUE(ui->ADBox->activeSelf());
  EXPECT_TRUE(OfferShown());
}
}  // namespace

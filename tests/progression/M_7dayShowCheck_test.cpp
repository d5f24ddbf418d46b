/*
 * Checks the daily grant: when it pays, what it adds, and whether it opens the seven-day calendar.
 * Grant compares the day in the stored "lastrewards" stamp with the clock, so the tests fix the
 * clock and write the stamp, the count and the amounts beforehand. A paid grant raises the count,
 * writes a new stamp and clears the fail and revive counters, while a refused one leaves all of
 * them as they were. The last test goes through the component on a scene object instead of calling
 * Grant directly.
 */
#include "progression/M_7dayShowCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progression/Activity7dayConfig.h"
#include "progression/Activity7dayPanel.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "tower/Base.h"

namespace {
class DailyGrantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    ClassState::ResetAll();
    // 7 November 2018, 14:05:09.
    Clock::Set(DateTime::FromFields(2018, 11, 7, 14, 5, 9));
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Clock::Release();
  }
  // A saved player as the level manager's load leaves it: the amounts read back into its fields.
  static void Saved(int rewardsTimes, const std::string& lastrewards, int spirit, int tokens) {
    PlayerPrefs::SetInt(PrefKeys::rewardsTimes, rewardsTimes);
    PlayerPrefs::SetString(PrefKeys::lastrewards, lastrewards);
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, spirit);
    PlayerPrefs::SetInt(PrefKeys::revivemoney, tokens);
    Base::currentSpirit = spirit;
    Base::currentReverseMoney = tokens;
  }
};

// At 14:05:09 the grant writes "2018#11#7#5#9": year, month, day, minute and second, without the
// hour and without leading zeros. Only the day decides, so "2018#11#7#59#59" blocks the grant
// although its minutes lie ahead of the clock, and the same day number in another month does not.
TEST_F(DailyGrantTest, WhichStampsGrantAndWhatTheGrantPays) {
  struct Case {
    const char* name;
    int rewardsTimes;
    std::string lastrewards;
    int spirit;
    bool paid;
    int spiritAfter, tokensAfter;
  };
  // Each case starts with 5 tokens. The very first grant makes them 8, later ones leave them at 5.
  // Spirit rises by 10 whenever the grant pays, also past the cap: 30 becomes 40.
  const Case cases[] = {
      {"never granted: 10 spirit and 3 tokens", 0, "", 1, true, 11, 8},
      {"granted yesterday: 10 spirit only", 1, "2018#11#6#5#9", 1, true, 11, 5},
      {"granted last month on the same day number", 4, "2018#10#7#5#9", 1, true, 11, 5},
      {"granted today at another hour", 1, "2018#11#7#5#9", 1, false, 1, 5},
      {"granted today, later minutes than now", 2, "2018#11#7#59#59", 1, false, 1, 5},
      {"a stamp of four parts", 1, "2018#11#7#5", 1, true, 11, 5},
      {"a stamp with leading zeros is not today's", 1, "2018#11#07#5#9", 1, true, 11, 5},
      {"spirit above the cap stays above it", 3, "2018#11#6#5#9", 30, true, 40, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Saved(c.rewardsTimes, c.lastrewards, c.spirit, 5);
    // The two counters start above zero and the got flag at zero, so a paid grant visibly changes
    // all three and a refused one visibly changes none.
    PlayerPrefs::SetInt(PrefKeys::FailCount, 4);
    PlayerPrefs::SetInt(PrefKeys::ReviveCount, 2);
    PlayerPrefs::SetInt(PrefKeys::rewardsGot, 0);

    EXPECT_EQ(M_7dayShowCheck::Grant(), c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), c.spiritAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), c.tokensAfter);
    // The new count has to reach both the store and Base's field, otherwise the two would disagree
    // until the next load.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), c.rewardsTimes + (c.paid ? 1 : 0));
    EXPECT_EQ(Base::rewardsTimes, c.rewardsTimes + (c.paid ? 1 : 0));
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::lastrewards), c.paid ? "2018#11#7#5#9" : c.lastrewards);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsGot), c.paid ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FailCount), c.paid ? 0 : 4);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ReviveCount), c.paid ? 0 : 2);
  }
}

// The day is a calendar day and not a span of 24 hours: nine hours later is refused, but one more
// hour crosses midnight and pays, ten hours after the first grant. Spirit goes from 1 to 11 to 21.
TEST_F(DailyGrantTest, ASecondCreationOnTheSameDayGrantsNothing) {
  Saved(0, "", 1, 0);
  EXPECT_TRUE(M_7dayShowCheck::Grant());
  Clock::Advance(9 * 3600);  // 23:05 the same day
  EXPECT_FALSE(M_7dayShowCheck::Grant());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 11);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3);
  Clock::Advance(3600);  // 00:05 the next day
  EXPECT_TRUE(M_7dayShowCheck::Grant());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 2);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::lastrewards), "2018#11#8#5#9");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSpirit), 21);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3) << "tokens come on the first grant only";
}

// A count of -4 is treated as 0, so the grant pays the 3 tokens of a first grant and leaves the
// count at 1 instead of -3. The log names the bad value.
TEST_F(DailyGrantTest, ANegativeStoredCountStartsTheCalendarOverAndIsSaid) {
  Saved(-4, "", 1, 0);
  EXPECT_TRUE(M_7dayShowCheck::Grant());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 3);
  EXPECT_TRUE(DebugLog::Has("\"rewardsTimes\" is -4"));
}
// The menu's holder as the scene creates it: the table, then the grant, which opens the calendar when it pays.
TEST_F(DailyGrantTest, APaidGrantOpensTheCalendarAndATableThatDoesNotParseOnlyKeepsItShut) {
  for (const bool tableReads : {true, false}) {
    SCOPED_TRACE(tableReads ? "a good table" : "a table that does not parse");
    // Both passes share one store and one day, so the stamp of the first pass must be emptied or
    // the second pass would not be paid.
    PlayerPrefs::SetString(PrefKeys::lastrewards, "");
    GameObject* holder = GameObject::CreateWith<RectTransform>("Offers");
    holder->SetActive(false);
    GameObject* panel = GameObject::CreateWith<RectTransform>("7day", holder->transform());
    panel->SetActive(false);
    auto* calendar = panel->AddComponent<Activity7dayPanel>();
    // The explicit length of 3 keeps the zero byte in the text; built from the literal alone, the
    // string would end before it.
    holder->AddComponent<Activity7dayConfig>()->text =
        tableReads ? "id,spirit,revive\n1,10,3\n" : std::string("\xFE\xFF\x00", 3);
    holder->AddComponent<M_7dayShowCheck>()->calendar = calendar;
    const int before = PlayerPrefs::GetInt(PrefKeys::rewardsTimes);
    // Activation comes last, when the table text and the calendar reference are both in place for
    // the components to use.
    holder->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::rewardsTimes), before + 1) << "the grant is paid either way";
    EXPECT_EQ(panel->activeSelf(), tableReads);
    Destroy(holder);
    // Runs a frame so that the destroyed holder is gone before the next pass creates another one
    // under the same name.
    Engine::Tick(1.0f / 60);
  }
  EXPECT_TRUE(DebugLog::Has("does not parse"));
}
}  // namespace

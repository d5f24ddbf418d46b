/*
 * Tests the cells of a seven-day login calendar: how refreshUI turns the reward table and
 * Base::rewardsTimes into amounts, captions and looks. The fixture builds the scene by hand, with
 * the table text on a config component and each cell under a parent named after its day. A test
 * calls Build with a table, paints through PaintAll or the panel's Open, and reads the child
 * objects back. Once the first week is over, cell 7 turns to the table's eighth row and then also
 * depends on the date stored under SignLoopDate.
 */
#include "progression/Acitivity7DayInit.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Activity7dayConfig.h"
#include "progression/Activity7dayPanel.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "tower/Base.h"

namespace {
// The "revive" column feeds the label "count" and its reviveIcon; the "spirit" column feeds
// "countSpirit" and spiritIcon.
const char* const kHeader = "id,noad,coin,crown,spirit,revive,infiniteSpirit,infiniteRevive,skin\n";
// Seven days paying 10 to 70 spirit, day 1 also 3 tokens, day 5 only 2 tokens; the repeating reward 5 spirit, 1 token.
const std::string kTable = std::string(kHeader) +
                           "1,0,0,0,10,3,0,0,0\n2,0,0,0,20,0,0,0,0\n3,0,0,0,30,0,0,0,0\n4,0,0,0,40,0,0,0,0\n"
                           "5,0,0,0,0,2,0,0,0\n6,0,0,0,60,0,0,0,0\n7,0,0,0,70,0,0,0,0\n8,0,0,0,5,1,0,0,0\n";

// What a painted cell shows.
struct Look {
  // In these tests nice is on for the cell that can be taken now and mengban is its opposite,
  // while picHasGot tells a received day from one still to come.
  bool nice, mengban, picHasGot;
};

class CalendarCellTest : public ::testing::Test {
 protected:
  // The captions are compared as English text, so the locale is set along with the data folders.
  // The search paths are process-wide and are saved before they are replaced, so that TearDown can
  // put them back.
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    ClassState::ResetAll();
    Application::SetSystemLocale("en");
    LanguageLocalizationManager::RegisterTemplate();
    // The SignLoopDate cases count from this moment: 11/07/2018 is today and 11/06/2018 is
    // yesterday.
    Clock::Set(DateTime::FromFields(2018, 11, 7, 14, 5, 9));
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    Resources::ClearBuiltTemplates();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Clock::Release();
  }
  static GameObject* Node(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
  }
  static void Label(const std::string& name, Transform* parent) { Node(name, parent)->AddComponent<Text>(); }
  // A cell with every child the painting reaches, under a parent of that name.
  Acitivity7DayInit* Cell(const std::string& parentName, Transform* under) {
    // A cell takes its day from its parent's name, so each one needs a parent of its own.
    GameObject* cell = Node("Cell", Node(parentName, under)->transform());
    Transform* t = cell->transform();
    for (const char* name : {"count", "countSpirit", "Text_has_get"}) Label(name, t);
    // This caption sits one level deeper because its container HasNotGet is what gets shown or
    // hidden.
    Label("Text_has_not_get", Node("HasNotGet", t)->transform());
    for (const char* name : {"reviveIcon", "spiritIcon", "mengban", "picHasGot", "nice"}) Node(name, t);
    // Added last, when all the children it reaches are there.
    return cell->AddComponent<Acitivity7DayInit>();
  }
  // The calendar: the table, the panel "7day" with six cells on its card and cell 7 in "C" over its "button".
  void Build(const std::string& table) {
    GameObject* holder = Node("Offers", nullptr);
    // The holder stays inactive while the scene is put together and is switched on at the end, so
    // its components start with the table text and all seven cells in place.
    holder->SetActive(false);
    holder->AddComponent<Activity7dayConfig>()->text = table;
    panel = Node("7day", holder->transform());
    Transform* card = Node("Card", panel->transform())->transform();
    for (int d = 1; d <= 6; ++d) cells[static_cast<std::size_t>(d - 1)] = Cell(std::to_string(d), card);
    GameObject* c = Node("C", panel->transform());
    button = Node("button", c->transform())->AddComponent<Image>();
    // Neither the white of an open reward nor the grey of a taken one, so a test can see that the
    // button was not painted.
    button->SetColor(Colors::FromBytes(10, 20, 30));
    cells[6] = Cell("7", c->transform());
    panel->AddComponent<Activity7dayPanel>();
    holder->SetActive(true);
  }
  static GameObject* Child(Acitivity7DayInit* cell, const char* path) {
    return cell->transform()->Find(path)->gameObject();
  }
  static std::string TextOf(Acitivity7DayInit* cell, const char* path) {
    return Child(cell, path)->GetComponent<Text>()->text();
  }
  static Look LookOf(Acitivity7DayInit* cell) {
    return {Child(cell, "nice")->activeSelf(), Child(cell, "mengban")->activeSelf(),
            Child(cell, "picHasGot")->activeSelf()};
  }
  // The count is the number of the running reward day, starting at 1: with 3, days 1 and 2 are
  // received and day 3 is today's.
  void PaintAll(int rewardsTimes) {
    Base::rewardsTimes = rewardsTimes;
    for (Acitivity7DayInit* cell : cells) cell->refreshUI();
  }

  Ref<GameObject> panel;
  std::array<Acitivity7DayInit*, 7> cells{};
  Image* button = nullptr;
  std::vector<std::filesystem::path> savedPaths_;
};

TEST_F(CalendarCellTest, OnTheThirdRewardDayTwoAreReceivedOneIsTodayAndFourAreToCome) {
  Build(kTable);
  PaintAll(3);
  const Look received{false, true, true}, today{true, false, false}, coming{false, true, false};
  const std::array<Look, 7> expected{received, received, today, coming, coming, coming, coming};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    const Look look = LookOf(cells[i]);
    EXPECT_EQ(look.nice, expected[i].nice);
    EXPECT_EQ(look.mengban, expected[i].mengban);
    EXPECT_EQ(look.picHasGot, expected[i].picHasGot);
    // The caption takes the received look exactly on the received days.
    EXPECT_EQ(Child(cells[i], "Text_has_get")->activeSelf(), i < 2);
    EXPECT_EQ(Child(cells[i], "HasNotGet")->activeSelf(), i >= 2);
  }
  // Both captions get their text although only one of them is visible, and cell 7 has a wording of
  // its own.
  EXPECT_EQ(TextOf(cells[2], "Text_has_get"), "Day 3");
  EXPECT_EQ(TextOf(cells[2], "HasNotGet/Text_has_not_get"), "Day 3");
  EXPECT_EQ(TextOf(cells[6], "Text_has_get"), "Day 7: Jackpot!");
}

TEST_F(CalendarCellTest, EachCellShowsTheKindsItsDayPaysAndLeavesTheOthersOut) {
  Build(kTable);
  // Amounts do not wait for their day: with day 1 running, cells 2 and 5 already show what they
  // will pay.
  PaintAll(1);
  EXPECT_EQ(TextOf(cells[0], "count"), "x3");
  EXPECT_EQ(TextOf(cells[0], "countSpirit"), "x10");
  for (const char* child : {"count", "reviveIcon", "countSpirit", "spiritIcon"})
    EXPECT_TRUE(Child(cells[0], child)->activeSelf()) << child;
  // Day 2 pays no tokens: no "x0" promise.
  EXPECT_FALSE(Child(cells[1], "count")->activeSelf());
  EXPECT_FALSE(Child(cells[1], "reviveIcon")->activeSelf());
  EXPECT_EQ(TextOf(cells[1], "countSpirit"), "x20");
  // Day 5 pays tokens only.
  EXPECT_EQ(TextOf(cells[4], "count"), "x2");
  EXPECT_FALSE(Child(cells[4], "spiritIcon")->activeSelf());
}

TEST_F(CalendarCellTest, AfterTheFirstWeekCellSevenOffersTheRepeatingRewardUntilItIsTakenToday) {
  struct Case {
    const char* name;
    std::string signLoopDate;
    bool nice;
    Color button;
  };
  const Color grey(137.0f / 255, 137.0f / 255, 137.0f / 255, 1);
  // Only the calendar date counts, not the hours passed. A reward taken at 23:59:59 the evening
  // before is open again after about fourteen hours, while one taken at 00:00:01 today stays shut.
  // Both date forms are read.
  const Case cases[] = {
      {"never taken", "", true, Colors::white},
      {"taken yesterday", "11/06/2018 23:59:59", true, Colors::white},
      {"taken today, early", "11/07/2018 00:00:01", false, grey},
      {"taken today, in the spirit timer's form", "2018-11-07   09:00:00", false, grey},
      {"unreadable: never taken", "yesterday", true, Colors::white},
  };
  Build(kTable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetString(PrefKeys::SignLoopDate, c.signLoopDate);
    // Nine lies past the seven days, so cell 7 leaves its own row of 70 spirit for the eighth row
    // of 5 spirit and 1 token.
    PaintAll(9);
    const Look look = LookOf(cells[6]);
    EXPECT_EQ(look.nice, c.nice);
    // The repeating reward is either open or taken, so mengban and picHasGot change together here;
    // the look of a day to come does not occur.
    EXPECT_EQ(look.mengban, !c.nice);
    EXPECT_EQ(look.picHasGot, !c.nice);
    EXPECT_EQ(button->color(), c.button);
    // The eighth row's reward.
    EXPECT_EQ(TextOf(cells[6], "count"), "x1");
    EXPECT_EQ(TextOf(cells[6], "countSpirit"), "x5");
    // Days 1 to 6 stay received.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(LookOf(cells[i]).picHasGot) << i + 1;
  }
}

TEST_F(CalendarCellTest, ATableOfFewerRowsPaintsTheMissingDaysEmptyAndCellSevenItsOwnRewardAfterTheFirstWeek) {
  // Two rows leave days 3 to 7 without a reward and the table without its eighth row, which the
  // second painting needs.
  Build(std::string(kHeader) + "1,0,0,0,10,3,0,0,0\n2,0,0,0,20,0,0,0,0\n");
  PaintAll(3);
  EXPECT_EQ(TextOf(cells[1], "countSpirit"), "x20");
  for (std::size_t i = 2; i < 7; ++i)
    for (const char* child : {"count", "reviveIcon", "countSpirit", "spiritIcon"})
      EXPECT_FALSE(Child(cells[i], child)->activeSelf()) << i + 1 << " " << child;
  EXPECT_TRUE(LookOf(cells[2]).nice) << "the day's look does not need a reward";

  PaintAll(9);
  EXPECT_TRUE(LookOf(cells[6]).picHasGot) << "no repeating reward: the seventh day stays received";
  EXPECT_EQ(button->color(), Colors::FromBytes(10, 20, 30)) << "untouched";
  EXPECT_EQ(DebugLog::LinesWith("no eighth row"), 1);
}

TEST_F(CalendarCellTest, ARowWithoutTheReviveColumnReadsNoTokens) {
  // Columns are found by their header names, not by position: spirit stands second here and fifth
  // in the full table.
  Build("id,spirit\n1,10\n2,20\n");
  PaintAll(1);
  EXPECT_FALSE(Child(cells[0], "count")->activeSelf());
  // The hidden label is still written, with the 0 that the absent column gives.
  EXPECT_EQ(TextOf(cells[0], "count"), "x0");
  EXPECT_EQ(TextOf(cells[0], "countSpirit"), "x10");
}

TEST_F(CalendarCellTest, ACellWhoseParentIsNotADayNumberPaintsNothingAndSaysSoOnce) {
  Build(kTable);
  Acitivity7DayInit* stray = Cell("seven", panel->transform());
  Child(stray, "nice")->SetActive(true);
  stray->refreshUI();
  stray->refreshUI();
  // Zero stands for no valid day, since the days themselves count from 1.
  EXPECT_EQ(stray->getDayNum(), 0);
  EXPECT_EQ(TextOf(stray, "count"), "");
  EXPECT_TRUE(Child(stray, "nice")->activeSelf()) << "left as it was";
  EXPECT_EQ(DebugLog::LinesWith("named \"seven\""), 1);
}

TEST_F(CalendarCellTest, ATableThatDoesNotParseKeepsTheCalendarShutAndSaysSo) {
  // A UTF-16 mark followed by an odd number of bytes.
  Build(std::string("\xFE\xFF\x00", 3));
  EXPECT_FALSE(Activity7dayConfig::instance()->loaded());
  EXPECT_TRUE(Activity7dayConfig::instance()->_7dayConfig.empty());
  // Build leaves the panel active, so it is hidden first; Open must then refuse to show it.
  panel->SetActive(false);
  panel->GetComponent<Activity7dayPanel>()->Open();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(DebugLog::Has("does not parse"));
}

TEST_F(CalendarCellTest, ARowWithABadNumberShowsThatDayWithoutAReward) {
  Build(std::string(kHeader) + "1,0,0,0,10,3,0,0,0\n2,0,0,0,ten,1,0,0,0\n3,0,0,0,30,0,0,0,0\n");
  PaintAll(1);
  EXPECT_FALSE(Child(cells[1], "countSpirit")->activeSelf());
  // The token amount 1 in that row is valid, but one bad number drops the reward of the whole row.
  EXPECT_FALSE(Child(cells[1], "count")->activeSelf());
  EXPECT_EQ(TextOf(cells[2], "countSpirit"), "x30") << "the rows after it still read";
  EXPECT_TRUE(DebugLog::Has("login reward row 2"));
}

TEST_F(CalendarCellTest, OpeningThePanelPaintsItsCells) {
  Build(kTable);
  // Set directly instead of through PaintAll, so the looks checked below can only come from Open.
  Base::rewardsTimes = 2;
  panel->SetActive(false);
  panel->GetComponent<Activity7dayPanel>()->Open();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_TRUE(LookOf(cells[1]).nice);
  EXPECT_TRUE(LookOf(cells[0]).picHasGot);
}
}  // namespace

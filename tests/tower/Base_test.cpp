/*
 * Checks what Base loads from saved settings when its object wakes, and what its static helpers
 * write back. A test first puts values in the store, the clock, Loading or mc, then activates a
 * Base, and afterwards compares Base's static fields with the stored rows. The inputs must be in
 * place before activation, because the load runs then. Several tests shut the engine down and
 * create a second Base, either to act out a later launch or to run the next case of a table. The
 * store stays open across those shutdowns, so the second load sees what the first one saved.
 */
#include "tower/Base.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace fs = std::filesystem;

namespace {
// Twenty zeros, the stored empty list.
const std::string kZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Each test gets a real settings.db in a fresh folder, a set clock and level 0.
class BaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteTable needs this folder to exist: an ofstream creates a file, but no missing
    // directories.
    fs::create_directories(dir_ / "tables");
    file_ = dir_ / "settings.db";
    // A failed assertion here ends SetUp, and gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    Resources::SetSearchPaths({dir_ / "tables"});
    // Base, Loading and mc hold their values in static members, which outlive the objects and
    // would otherwise carry over into the next test of the process.
    ClassState::ResetAll();
    // The hour, 10, has no place in a launch stamp, so this moment is stored as 2019#3#7#5#9:
    // minute 5, second 9.
    Clock::Set(DateTime::FromFields(2019, 3, 7, 10, 5, 9));
    // The list cases check that a line naming strShopData is there or is absent, so lines logged
    // by earlier tests have to be gone.
    Debug::ClearLog();
  }
  // Objects go before the store is closed, the reverse of the order in which they came up. In a
  // test that called FileContents the store is already closed, and Close simply runs a second
  // time.
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    ClassState::ResetAll();
    Clock::Release();
  }

  // A game scene's Base waking up, with the reset switch as set in the scene.
  Base* CreateBase(bool reset = false) {
    GameObject* go = GameObject::Create("Base");
    // The component is added while the object is inactive, so that reset already has its value
    // when activation starts the load. On an active object the load could run before the next line
    // sets it.
    go->SetActive(false);
    Base* base = go->AddComponent<Base>();
    base->reset = reset;
    go->SetActive(true);
    return base;
  }

  // Every row of the file, read after the store is closed, as key -> value text.
  std::map<std::string, std::string> FileContents() {
    // From here on the test can't use PlayerPrefs, so FileContents has to come after the last call
    // to it. Base's static fields stay readable.
    PlayerPrefs::Close();
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The type is joined to the value so that a number saved as text fails the comparison: int:1
    // and string:1 differ. The rows need no sorting, since the map orders them by key.
    sqlite3_prepare_v2(db, "SELECT key, type || ':' || value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
  }

  void WriteTable(const std::string& name, const std::string& text) { std::ofstream(dir_ / "tables" / name) << text; }

  // Must stay declared before dir_, which is initialised from it: members are constructed in the
  // order of their declaration.
  ScratchDir scratch_{"base"};
  const fs::path dir_ = scratch_.path();
  fs::path file_;
};

// Compares the whole file, so an extra row fails the test just as a missing one does.
TEST_F(BaseTest, AFreshInstallStoresExactlyTheFirstLaunchValues) {
  // Starts from a value other than 60, so that the 60 read below can only come from the load.
  Application::SetTargetFrameRate(-1);
  CreateBase();
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Base::currentTickets, 3);
  EXPECT_EQ(Base::currentSpirit, 1);
  EXPECT_EQ(Base::loginDays, 1);
  EXPECT_EQ(Base::currentName, "release");
  // The three starting tickets have no row here: they are a default held in memory, and the first
  // launch does not store them.
  EXPECT_EQ(FileContents(), (std::map<std::string, std::string>{
                                {"currentSpirit", "int:1"},
                                {"vibrateOn", "int:1"},
                                {"loginDays", "int:1"},
                                {"firstTime", "string:2019#3#7#5#9"},
                                {"lastTime", "string:2019#3#7#5#9"},
                                {"strShopData", "string:" + kZeros},
                                {"strHellData", "string:" + kZeros},
                            }));
}

// An edited or damaged save can hold a negative count; the game never stores one, so it reads as 0, said once.
TEST_F(BaseTest, ANegativeStoredCountReadsAsZeroWithOneLogLine) {
  Log::Clear();  // the once-keys are per process
  PlayerPrefs::SetInt(PrefKeys::currentCoin, -40);
  // The stored key revivemoney is held in memory as currentReverseMoney.
  PlayerPrefs::SetInt(PrefKeys::revivemoney, -1);
  PlayerPrefs::SetInt(PrefKeys::currentDiamond, 3);
  CreateBase();
  EXPECT_EQ(Base::currentCoin, 0);
  EXPECT_EQ(Base::currentReverseMoney, 0);
  EXPECT_EQ(Base::currentDiamond, 3);
  EXPECT_EQ(DebugLog::LinesWith("stored \"currentCoin\" is -40; it counts as 0"), 1);
  Engine::Shutdown();
  CreateBase();
  // The count covers both loads, since the log is not cleared between them: still 1 means that the
  // second load added no line.
  EXPECT_EQ(DebugLog::LinesWith("stored \"currentCoin\" is -40"), 1) << "said once";
}

// Most values come back as stored. The exceptions are the spirit count, where 4 becomes 1, and the
// level, which is taken from Loading::stageNo and not from the store.
TEST_F(BaseTest, CreationReadsBackTheSavedWalletAndForcesOneSpirit) {
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 4);
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 120);
  PlayerPrefs::SetInt(PrefKeys::currentDiamond, 7);
  PlayerPrefs::SetInt(PrefKeys::currentCrown, 2);
  PlayerPrefs::SetInt(PrefKeys::revivemoney, 5);
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 0);
  PlayerPrefs::SetInt(PrefKeys::currentDepth, 33);
  PlayerPrefs::SetInt(PrefKeys::NoAds, 2);
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 0);
  PlayerPrefs::SetInt(PrefKeys::testSkinLevel, 6);
  PlayerPrefs::SetString(PrefKeys::strHellData, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
  Loading::stageNo = 12;
  CreateBase();
  EXPECT_EQ(Base::currentSpirit, 1);
  EXPECT_EQ(Base::currentCoin, 120);
  EXPECT_EQ(Base::currentDiamond, 7);
  EXPECT_EQ(Base::currentCrown, 2);
  EXPECT_EQ(Base::currentReverseMoney, 5);
  // A stored 0 is kept; the default of 3 is for a missing key only.
  EXPECT_EQ(Base::currentTickets, 0);
  EXPECT_EQ(Base::currentDepth, 33);
  EXPECT_EQ(Base::currentLevel, 12);
  EXPECT_TRUE(Base::isNoAds);
  EXPECT_EQ(Base::testSkinLevel, 6);
  // Index 19 is the last of the list, so 20 here shows that the parts were read through to the
  // end.
  EXPECT_EQ(Base::getHellData(19), 20);
  // The fallback is 9, so 0 proves that the row is still there and was not overwritten with the 1
  // a first launch stores.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::vibrateOn, 9), 0);
}

// Each wiped value starts out different from its wiped state. The coins are the control: 40 has to
// survive the reset.
TEST_F(BaseTest, TheResetSwitchWipesSpiritTokensSkinsAndLists) {
  PlayerPrefs::SetInt(PrefKeys::revivemoney, 5);
  PlayerPrefs::SetString(PrefKeys::strSkin, "11111000000000000000");
  PlayerPrefs::SetString(PrefKeys::strMaterial, "9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  PlayerPrefs::SetString(PrefKeys::strShopData, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  PlayerPrefs::SetString(PrefKeys::strHellData, "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 40);
  Base* base = CreateBase(true);
  // The load turns the switch off again once it has done the wipe.
  EXPECT_FALSE(base->reset);
  // A normal load forces the spirit count to 1; with the reset it ends at 0.
  EXPECT_EQ(Base::currentSpirit, 0);
  EXPECT_EQ(Base::currentReverseMoney, 0);
  // The wipe leaves the skin at index 0 owned, so the text is a 1 followed by nineteen zeros, not
  // zeros throughout.
  EXPECT_EQ(Base::strSkin, "10000000000000000000");
  EXPECT_EQ(Base::getHellData(0), 0);
  EXPECT_EQ(Base::shopDatas[0], 0);
  EXPECT_EQ(Base::currentCoin, 40);
  const auto rows = FileContents();
  EXPECT_EQ(rows.at("currentSpirit"), "int:0");
  EXPECT_EQ(rows.at("revivemoney"), "int:0");
  EXPECT_EQ(rows.at("strSkin"), "string:10000000000000000000");
  EXPECT_EQ(rows.at("strMaterial"), "string:" + kZeros);
  EXPECT_EQ(rows.at("strShopData"), "string:" + kZeros);
  EXPECT_EQ(rows.at("strHellData"), "string:" + kZeros);
}

struct LaunchCase {
  const char* name;
  const char* firstTime;
  const char* lastTime;
  DateTime now;
  int expectedDays;
  const char* stamp;  // the launch stamp of `now`: year#month#day#minute#second
};

// Adds the parameter to the existing fixture. WithParamInterface is the form for a fixture that
// already derives from Test.
class BaseLaunchDayTest : public BaseTest, public ::testing::WithParamInterface<LaunchCase> {};

// Saved state: 4 login days, launches stamped as given; Base is then created at `now`.
TEST_P(BaseLaunchDayTest, CountsAtMostOneDayPerCalendarDayWithALaunch) {
  const LaunchCase& c = GetParam();
  PlayerPrefs::SetInt(PrefKeys::loginDays, 4);
  PlayerPrefs::SetString(PrefKeys::firstTime, c.firstTime);
  PlayerPrefs::SetString(PrefKeys::lastTime, c.lastTime);
  // Replaces the time set in SetUp, and has to come before CreateBase, which reads the clock.
  Clock::Set(c.now);
  CreateBase();
  EXPECT_EQ(Base::loginDays, c.expectedDays);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::loginDays), c.expectedDays);
  EXPECT_EQ(Base::lastTime, c.stamp);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::lastTime), c.stamp);
}

// With 4 days saved, 5 means that the launch was counted. A gap adds one day however long it is: 7
// March to 20 April gives 5, not 48. The year counts too, so the same date a year later is a new
// day. Dates are compared as text, so 03#07 differs from 3#7 and adds a day on the same date. A
// last stamp with only four parts adds nothing, even though its date is two days back. In each
// case the new stamp replaces the old one.
INSTANTIATE_TEST_SUITE_P(Cases, BaseLaunchDayTest,
                         ::testing::Values(LaunchCase{"SameDay", "2019#3#1#0#0", "2019#3#7#1#2",
                                                      DateTime::FromFields(2019, 3, 7, 23, 59, 59), 4,
                                                      "2019#3#7#59#59"},
                                           LaunchCase{"NextDay", "2019#3#1#0#0", "2019#3#7#1#2",
                                                      DateTime::FromFields(2019, 3, 8, 0, 0, 1), 5, "2019#3#8#0#1"},
                                           LaunchCase{"GapOfDays", "2019#3#1#0#0", "2019#3#7#1#2",
                                                      DateTime::FromFields(2019, 4, 20, 9, 0, 0), 5, "2019#4#20#0#0"},
                                           LaunchCase{"SameDayNextYear", "2019#3#1#0#0", "2019#3#7#1#2",
                                                      DateTime::FromFields(2020, 3, 7, 9, 0, 0), 5, "2020#3#7#0#0"},
                                           LaunchCase{"FewerThanFiveParts", "2019#3#1#0#0", "2019#3#6#1",
                                                      DateTime::FromFields(2019, 3, 8, 9, 0, 0), 4, "2019#3#8#0#0"},
                                           LaunchCase{"LeadingZeroDiffersAsText", "2019#3#1#0#0", "2019#03#07#1#2",
                                                      DateTime::FromFields(2019, 3, 7, 9, 0, 0), 5, "2019#3#7#0#0"},
                                           LaunchCase{"NoFirstTimeStartsOver", "", "2019#3#7#1#2",
                                                      DateTime::FromFields(2019, 3, 9, 9, 0, 0), 1, "2019#3#9#0#0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseTest, TheFirstLaunchStampIsKeptOnLaterLaunches) {
  CreateBase();
  // Only the objects go. The stamps of the first launch stay in the open store for the second
  // load, which finds the 7th there, sees the 9th on the clock and raises the days from 1 to 2.
  Engine::Shutdown();
  Clock::Set(DateTime::FromFields(2019, 3, 9, 1, 2, 3));
  CreateBase();
  EXPECT_EQ(Base::firstTime, "2019#3#7#5#9");
  EXPECT_EQ(Base::loginDays, 2);
}

struct ListCase {
  const char* name;
  const char* stored;
  bool repaired;
};

class BaseListLoadTest : public BaseTest, public ::testing::WithParamInterface<ListCase> {};

// A bad shop or hell list is replaced by zeros and the zeros stored; it never
// stops the load, so the wallet read after it is still right.
TEST_P(BaseListLoadTest, ABadListIsReplacedByZerosAndTheLoadGoesOn) {
  const ListCase& c = GetParam();
  PlayerPrefs::SetString(PrefKeys::strShopData, c.stored);
  PlayerPrefs::SetString(PrefKeys::strHellData, c.stored);
  // The wallet values differ from what an empty store gives, so a load that broke off at the bad
  // list would show up in them.
  PlayerPrefs::SetInt(PrefKeys::currentCoin, 250);
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 8);
  PlayerPrefs::SetInt(PrefKeys::testedSkinStat, 2);
  CreateBase();
  EXPECT_EQ(Base::currentCoin, 250);
  EXPECT_EQ(Base::currentTickets, 8);
  EXPECT_EQ(Base::testedSkinStat, 2);
  EXPECT_EQ(Base::loginDays, 1);
  const std::string expected = c.repaired ? kZeros : c.stored;
  EXPECT_EQ(Base::strShopData, expected);
  EXPECT_EQ(Base::strHellData, expected);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strShopData), expected);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strHellData), expected);
  // The good list counts up from 1, so index 3 holds 4.
  EXPECT_EQ(Base::shopDatas[3], c.repaired ? 0 : 4);
  bool logged = false;
  for (const auto& line : Debug::logList()) logged = logged || line.find("strShopData") != std::string::npos;
  // Works in both directions: a repair has to name the list in the log, and a good list must not
  // be mentioned.
  EXPECT_EQ(logged, c.repaired);
}

// NotAnInteger, EmptyPart and TooBig still have twenty parts, so they are turned down for the one
// bad part and not for the count. 9999999999 does not fit a 32-bit int, whose largest value is
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseListLoadTest,
    ::testing::Values(ListCase{"Good", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", false},
                      ListCase{"Nineteen", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", true},
                      ListCase{"TwentyOne", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", true},
                      ListCase{"NotAnInteger", "1,2,3,4,5,6,7,8,x,10,11,12,13,14,15,16,17,18,19,20", true},
                      ListCase{"EmptyPart", "1,2,3,4,5,6,7,8,,10,11,12,13,14,15,16,17,18,19,20", true},
                      ListCase{"TooBig", "1,2,3,4,5,6,7,8,9999999999,10,11,12,13,14,15,16,17,18,19,20", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseTest, AStoredListOfTheWrongTypeIsReplacedLikeAMissingOne) {
  PlayerPrefs::SetInt(PrefKeys::strShopData, 5);
  CreateBase();
  EXPECT_EQ(Base::strShopData, kZeros);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strShopData), kZeros);
}

TEST_F(BaseTest, TheLevelTablePreviewPicksTableAndRowByLevel) {
  // The colours 3, 5, 7 and 8 occur once each across both tables, so the colour alone tells which
  // table and which row was read.
  WriteTable("GradeSet.csv", "id,type,color\n1,1,3\n2,2,5\n");
  WriteTable("RewardSet.csv", "id,type,color\n1,0,7\n2,2,8\n");
  struct Case {
    int level;
    int nextRewards;
    int type;
    int color;
  };
  // Level 0 reads the first row and level 1 the second. Level 301 reads the same row as 1, and 300
  // the first row like 0, here in RewardSet because nextRewards is not -1. Level 5 has no row in a
  // table of two, which leaves type and colour at 0.
  for (const Case c :
       {Case{0, -1, 1, 3}, Case{1, -1, 2, 5}, Case{301, -1, 2, 5}, Case{300, 4, 0, 7}, Case{5, -1, 0, 0}}) {
    Loading::stageNo = c.level;
    mc::nextRewards = c.nextRewards;
    Base* base = CreateBase();
    EXPECT_EQ(Base::gametype, c.type) << "level " << c.level;
    EXPECT_EQ(Base::currentColor, c.color) << "level " << c.level;
    // Compares addresses: currentdata has to point at the table inside Config, not at a copy with
    // equal contents.
    EXPECT_EQ(base->currentdata,
              c.nextRewards == -1 ? &Config::Instance().basedata() : &Config::Instance().rewardsdata());
    Engine::Shutdown();
  }
}

// The load dresses the ball's labels and the stage caption for the level type,
// with the English texts of the packaged localization table.
class BaseCaptionTest : public BaseTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates the folder and sets search paths of its own, which would
    // overwrite the wider ones set next.
    BaseTest::SetUp();
    // Both places are needed: the scratch folder for the GradeSet.csv written by the test, the
    // packaged data for the localization table.
    Resources::SetSearchPaths({dir_ / "tables", TORVEL_DATA_DIR});
    LanguageLocalizationManager::RegisterTemplate();
    Application::SetSystemLocale("en");
  }
  void TearDown() override {
    BaseTest::TearDown();
    Resources::ClearBuiltTemplates();
  }
  // Makes a label and hangs it on the given field of the ball or the UI. The starting text shows
  // later whether the load replaced it.
  static Text* Label(Ref<Text>& field, const char* name) {
    Text* t = GameObject::Create(name)->AddComponent<Text>();
    t->SetText("Level 1");
    field = t;
    return t;
  }
};

TEST_F(BaseCaptionTest, TheLevelTypeColoursTheBallsLabelsAndCaptionsTheStage) {
  // Levels 0, 1 and 2 get types 0, 1 and 2, so the level in each case below is also its type.
  WriteTable("GradeSet.csv", "id,type,color\n1,0,0\n2,1,0\n3,2,0\n");
  struct Case {
    int level;
    Color score, levels;
    bool captionShown;
    const char* caption;
  };
  const Color kBright(16, 16, 16, 1);
  // Type 1 darkens the labels and shows the caption without changing its text. Type 2 changes the
  // text but leaves the caption hidden, and type 0 does neither.
  for (const Case& c :
       {Case{0, kBright, kBright, false, "Level 1"}, Case{1, {2, 2, 2, 1}, {1, 1, 1, 1}, true, "Level 1"},
        Case{2, kBright, kBright, false, "Bonus stage"}}) {
    SCOPED_TRACE(c.level);
    Loading::stageNo = c.level;
    // The ball, the UI and their labels have to exist before CreateBase, because the load is what
    // dresses them.
    mc* ball = GameObject::Create("ball")->AddComponent<mc>();
    UI* ui = GameObject::Create("UI")->AddComponent<UI>();
    Label(ball->scoreText, "scoreText");
    Label(ball->levelFrom, "levelFrom");
    Label(ball->levelTo, "levelTo");
    // Hidden at the start, so a caption that is active afterwards was shown by the load.
    Label(ui->stageText, "stageText")->gameObject()->SetActive(false);
    CreateBase();
    EXPECT_EQ(ball->scoreText->color(), c.score);
    EXPECT_EQ(ball->levelFrom->color(), c.levels);
    EXPECT_EQ(ball->levelTo->color(), c.levels);
    EXPECT_EQ(ui->stageText->gameObject()->activeSelf(), c.captionShown);
    EXPECT_EQ(ui->stageText->text(), c.caption);
    Engine::Shutdown();
  }
}

TEST_F(BaseTest, CandyAndSpiderDecorationsOfTheFirstPlatformAreHidden) {
  GameObject* first = GameObject::Create("first");
  GameObject* piece = GameObject::Create("piece", first->transform());
  GameObject* candy = GameObject::Create("candy", first->transform());
  candy->SetTag("candy");
  GameObject* spider = GameObject::Create("spider", first->transform());
  spider->SetTag("zhizhu");
  GameObject* deep = GameObject::Create("deep", piece->transform());
  deep->SetTag("candy");
  // CreateBase can't be used here: platforms has to be filled before the activation that hides the
  // decorations.
  GameObject* go = GameObject::Create("Base");
  go->SetActive(false);
  Base* base = go->AddComponent<Base>();
  base->platforms = {first};
  go->SetActive(true);
  EXPECT_TRUE(piece->activeSelf());
  EXPECT_FALSE(candy->activeSelf());
  EXPECT_FALSE(spider->activeSelf());
  EXPECT_TRUE(deep->activeSelf()) << "only direct children are hidden";
}

TEST_F(BaseTest, ListSettersStoreTheWholeListAndRefuseIndicesOutside0To19) {
  CreateBase();
  Base::setHellData(3, 70);
  // setShopData adds to the held value instead of replacing it: 2 and then 3 leave 5 in the stored
  // list.
  Base::setShopData(0, 2);
  Base::setShopData(0, 3);
  Base::setMaterialData(19, 4);
  // The nearest indices on either side of the range. The texts compared below are read after these
  // calls, so they also show that nothing was written.
  for (int bad : {-1, 20}) {
    Base::setHellData(bad, 1);
    Base::setShopData(bad, 1);
    Base::setMaterialData(bad, 1);
    EXPECT_EQ(Base::getHellData(bad), 0);
  }
  EXPECT_EQ(Base::getHellData(3), 70);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strHellData), "0,0,0,70,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strShopData), "5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strMaterial), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4");
  EXPECT_EQ(Base::strMaterial, PlayerPrefs::GetString(PrefKeys::strMaterial));
}

// The text has one character per skin, 1 for owned, at the skin's index. Setting 4 and clearing 0
// turns 1000… into 00001000…, while 25 and -1 lie outside the twenty characters and change neither
// the text nor its length.
TEST_F(BaseTest, SkinOwnershipReadsAndWritesTheOwnedSkinText) {
  CreateBase();
  Base::strSkin = "10000000000000000000";
  EXPECT_TRUE(Base::hasGotSkin(0));
  EXPECT_FALSE(Base::hasGotSkin(1));
  Base::SetSkinData(4, true);
  Base::SetSkinData(0, false);
  Base::SetSkinData(25, true);
  Base::SetSkinData(-1, true);
  EXPECT_FALSE(Base::hasGotSkin(25));
  EXPECT_FALSE(Base::hasGotSkin(-1));
  EXPECT_EQ(Base::strSkin, "00001000000000000000");
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::strSkin), "00001000000000000000");
}

TEST_F(BaseTest, TokenAndTicketHelpersGoThroughTheCurrencySetter) {
  CreateBase();
  mc::setPrefs("revivemoney", 3);
  // Despite its name this spends tokens: 3 - 2 leaves 1, and a second 2 is refused because only 1
  // is left. AddRiviveMoney2 is the one that adds: 1 + 4 = 5.
  Base::AddRiviveMoney(2);
  EXPECT_EQ(Base::currentReverseMoney, 1);
  Base::AddRiviveMoney(2);
  EXPECT_EQ(Base::currentReverseMoney, 1) << "spending more than held is ignored";
  Base::AddRiviveMoney2(4);
  EXPECT_EQ(Base::currentReverseMoney, 5);
  // Adds to the 3 tickets of a fresh install, and the sum is stored even though the default was
  // not.
  Base::AddHellTicket(2);
  EXPECT_EQ(Base::currentTickets, 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::revivemoney), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), 5);
}
}  // namespace

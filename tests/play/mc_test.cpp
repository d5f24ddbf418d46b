/*
 * Tests mc::setPrefs, which turns a name and a value into a change of one Base field and its
 * stored setting, and the class-wide state of mc, Base and Loading. The setter tests walk a table
 * pairing each accepted name with its key and field, then look at the labels of a UI and at a
 * reload through a real file. The rest watch the log lines of play state changes and the effect of
 * ClassState::ResetAll. Static fields outlive a test, so the tests set or reset them before
 * relying on them.
 */
#include "play/mc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/PrefKeys.h"
#include "core/SavedDataCodec.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "support/ClassState.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace fs = std::filesystem;

namespace {
// Starts each test with an in-memory store and known amounts. No test passes 11 to setPrefs, so an
// amount that still reads 11 was not changed by the setter.
class McSetPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Base::currentCoin = Base::currentDiamond = Base::currentCrown = Base::currentSpirit = 11;
    Base::currentReverseMoney = Base::currentTickets = 11;
    Base::isInifiteRevive = Base::isInifiteSpirite = Base::isNoAds = false;
  }
  // The engine goes down before the store closes, so anything that touches a setting on its way
  // out would still find it open. The clock is released because one test pins it.
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
  }
};

// Exactly one of amount and flag is set in each row; the tests branch on amount to know which kind
// of field they have.
struct Entry {
  const char* name;
  std::string_view key;
  int* amount;
  bool* flag;
};

// The setter's names follow neither the keys nor the fields strictly: "revivemoney" lands in
// currentReverseMoney. The number of rows is also the expected number of stored keys, so a newly
// accepted name needs a row here.
const Entry kTable[] = {
    {"coin", PrefKeys::currentCoin, &Base::currentCoin, nullptr},
    {"diamond", PrefKeys::currentDiamond, &Base::currentDiamond, nullptr},
    {"crown", PrefKeys::currentCrown, &Base::currentCrown, nullptr},
    {"spirit", PrefKeys::currentSpirit, &Base::currentSpirit, nullptr},
    {"revivemoney", PrefKeys::revivemoney, &Base::currentReverseMoney, nullptr},
    {"currentTickets", PrefKeys::currentTickets, &Base::currentTickets, nullptr},
    {"inifiteRevive", PrefKeys::inifiteRevive, nullptr, &Base::isInifiteRevive},
    {"inifiteSpirite", PrefKeys::inifiteSpirite, nullptr, &Base::isInifiteSpirite},
    {"NoAds", PrefKeys::NoAds, nullptr, &Base::isNoAds},
};

TEST_F(McSetPrefsTest, EachNameSetsItsFieldAndStoresItsKey) {
  for (const Entry& e : kTable) {
    SCOPED_TRACE(e.name);
    // Zero is a real value, unlike a negative one. The default of -1 in the read below tells a
    // stored 0 from a missing key.
    mc::setPrefs(e.name, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), 0);
    if (e.amount) {
      EXPECT_EQ(*e.amount, 0);
    } else {
      EXPECT_FALSE(*e.flag);
    }
    mc::setPrefs(e.name, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), 2);
    if (e.amount) {
      EXPECT_EQ(*e.amount, 2);
    } else {
      EXPECT_TRUE(*e.flag) << "any non-zero value sets a flag";
    }
  }
  // Two writes per name must still leave one key per name and no extra ones.
  EXPECT_EQ(PlayerPrefs::store().size(), std::size(kTable));
}

TEST_F(McSetPrefsTest, ANegativeValueChangesAndStoresNothing) {
  // One field gets a stored value first, so the refusal is checked both over an existing key and
  // where there is none.
  mc::setPrefs("diamond", 4);
  for (const Entry& e : kTable) mc::setPrefs(e.name, -1);
  EXPECT_EQ(Base::currentDiamond, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentDiamond), 4);
  EXPECT_EQ(Base::currentCoin, 11);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::currentCoin));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NoAds));
  EXPECT_EQ(PlayerPrefs::store().size(), 1u);
}

TEST_F(McSetPrefsTest, AnUnknownNameStoresNothing) {
  // Near misses: names must match exactly, including case, and the field name "currentCoin" is not
  // accepted although "currentTickets" is.
  for (const char* name : {"coins", "Coin", "", "currentCoin", "ticket"}) mc::setPrefs(name, 5);
  EXPECT_EQ(PlayerPrefs::store().size(), 0u);
  EXPECT_EQ(Base::currentCoin, 11);
}

// Every change the setter takes shows at once on the UI's currency labels, and
// hell tickets also in the hell box; a refused (negative) value shows nothing new.
TEST_F(McSetPrefsTest, AChangeRefreshesTheCurrencyLabelsAndTicketsShowInTheHellBox) {
  UI* ui = GameObject::Create("UI")->AddComponent<UI>();
  // Fills each label with "-", so one that was never written can be told from one that was
  // refreshed.
  auto label = [](Ref<Text>& field, const char* name) {
    field = GameObject::Create(name)->AddComponent<Text>();
    field->SetText("-");
  };
  label(ui->spiritCount, "spiritCount");
  label(ui->spiritRemainTime, "spiritRemainTime");
  label(ui->ReviveCount, "ReviveCount");
  label(ui->hellTickets, "hellTickets");

  // The spirit change also writes the revive label, which shows the fixture's 11: a refresh covers
  // more than the changed currency.
  mc::setPrefs("spirit", 3);
  EXPECT_EQ(ui->spiritCount->text(), "3");
  EXPECT_EQ(ui->ReviveCount->text(), "11");
  EXPECT_EQ(ui->hellTickets->text(), "-") << "only a ticket change writes the hell box";
  mc::setPrefs("revivemoney", 4);
  EXPECT_EQ(ui->ReviveCount->text(), "4");
  mc::setPrefs("currentTickets", 7);
  EXPECT_EQ(ui->hellTickets->text(), "x7");
  mc::setPrefs("currentTickets", 0);
  EXPECT_EQ(ui->hellTickets->text(), "x0");

  // Changing the field directly leaves the spirit label stale at 3, which makes it a probe: it
  // turns to 9 only if a later call refreshes.
  Base::currentSpirit = 9;
  mc::setPrefs("currentTickets", -1);
  EXPECT_EQ(ui->hellTickets->text(), "x0");
  EXPECT_EQ(ui->spiritCount->text(), "3") << "a refused value refreshes nothing";
  mc::setPrefs("ticket", 5);
  EXPECT_EQ(ui->spiritCount->text(), "9") << "an unknown name stores nothing but still refreshes";
}

// The stored value is what the next game scene's load reads back, through a real file.
TEST_F(McSetPrefsTest, AStoredDiamondCountIsReadBackByTheNextLoad) {
  ScratchDir scratch("mc");
  const fs::path& dir = scratch.path();
  ASSERT_TRUE(PlayerPrefs::Open(dir / "settings.db"));
  // A fixed time keeps the load below independent of the machine's clock.
  Clock::Set(DateTime::FromFields(2019, 3, 7, 10, 5, 9));
  Loading::stageNo = 0;
  mc::setPrefs("diamond", 5);
  mc::setPrefs("coin", -1);
  // Closing and reopening the store forces the value through the file instead of through memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir / "settings.db"));
  // Cleared by hand, so the 5 expected below can only come from the store.
  Base::currentDiamond = 0;
  GameObject::Create("Base")->AddComponent<Base>();
  EXPECT_EQ(Base::currentDiamond, 5);
  // The refused coin change left no key, so the load replaces the fixture's 11 with 0.
  EXPECT_EQ(Base::currentCoin, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentDiamond), 5);
  PlayerPrefs::Close();
}
}  // namespace

namespace {
// Counts matching lines, not occurrences: a line that holds the text twice still adds 1.
int EngineLogLinesWith(std::string_view text) {
  int n = 0;
  for (const std::string& line : Log::Recent()) n += line.find(text) != std::string::npos;
  return n;
}

// A --verbose log shows the path of a round: each change of the play state
// is one line of the engine log; setting the state it already has is none.
TEST(PlayStateTest, EveryChangeIsLoggedOnceAndARepeatIsNot) {
  // The reset comes before the clearing, so a line logged by the reset itself cannot be counted.
  ClassState::ResetAll();
  Log::Clear();
  mc::stat = mc::PLAYING;
  mc::stat = mc::PLAYING;
  mc::stat = mc::DEAD;
  EXPECT_EQ(EngineLogLinesWith("play state WAITTING -> PLAYING"), 1);
  EXPECT_EQ(EngineLogLinesWith("play state PLAYING -> DEAD"), 1);
  // The total catches a repeat that was logged in some other wording, which the two exact counts
  // above would miss.
  EXPECT_EQ(EngineLogLinesWith("play state"), 2);
  EXPECT_EQ(mc::stat, mc::DEAD);
  for (const std::string& line : Debug::logList())
    EXPECT_EQ(line.find("play state"), std::string::npos) << "not on the on-screen panel";
  ClassState::ResetAll();
}

// What a round and a load leave in the class-wide fields is gone after the owners' resets.
TEST(ClassStateTest, TheOwnersResetsRestoreTheStartUpValues) {
  // Each value differs from its start value, so a field that a reset forgets shows up below.
  mc::stat = mc::EVENT;
  mc::score = 90;
  mc::nextRewards = 3;
  mc::go2Next = true;
  Base::currentLevel = 12;
  Base::GameMode = 2;
  Base::strSkin = "11000000000000000000";
  Base::strOnlineSet = "1";
  Loading::stageNo = 5;
  Loading::nextStagebool = true;
  ClassState::ResetAll();
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_EQ(mc::score, 0);
  // Not every number starts at zero: here the start value is -1.
  EXPECT_EQ(mc::nextRewards, -1);
  EXPECT_FALSE(mc::go2Next);
  EXPECT_EQ(Base::currentLevel, 0);
  EXPECT_EQ(Base::GameMode, 0);
  EXPECT_EQ(Base::strSkin, SavedDataCodec::kNewPlayerSkins);
  EXPECT_EQ(Base::strOnlineSet, "0");
  EXPECT_EQ(Loading::stageNo, 0);
  EXPECT_FALSE(Loading::nextStagebool);
}
}  // namespace

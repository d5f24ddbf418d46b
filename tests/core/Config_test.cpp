/*
 * Checks the shipped CSV tables and the rules by which Config reads them. Some tests read the
 * packaged tables in TORVEL_DATA_DIR, while others point the resource search path at a scratch
 * folder that holds a hand-written variable table or nothing. Config keeps a table once it has
 * loaded it, so the search path has to be set before a test first reads that table. The kept
 * tables, the search path and the Debug log are shared by the whole process, and the fixture
 * resets them around the tests.
 */
#include "core/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/FormatException.h"
#include "platform/core/Resources.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::Reset();
    Debug::ClearLog();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }
  void TearDown() override {
    // Tables loaded from the scratch folder would otherwise stay in Config and be read by the next
    // test in the same process.
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }
  // A packaged folder holding only this variable table.
  void UseVariableTable(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a table is loaded from it. Binary mode keeps each "\n" as one byte on every platform.
    std::ofstream(dir_ / "variable.csv", std::ios::binary) << text;
    // This replaces the shipped folder instead of adding to it. Call it before the test's first
    // read of the variable table, since a table already loaded would stay in use.
    Resources::SetSearchPaths({dir_});
  }

  // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
  // its path from this one.
  ScratchDir scratch_{"config"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(ConfigTest, ShippedVariableTableKeepsEveryConstantOnItsRow) {
  const CSV& v = Config::Instance().vardata();
  ASSERT_EQ(v.getCount(), 27);  // header and 26 rows
  // Column 0 ties each constant to its row. Config reads by row number, so a row inserted or moved
  // in the table would silently give a reader another variable's value.
  const std::vector<std::pair<int, const char*>> rows = {
      {Config::RowIndex(Config::SpiritMax), "SpiritMax"},
      {Config::RowIndex(Config::RespiritTime), "RespiritTime"},
      {Config::RowIndex(Config::ADForSpirit), "ADForSpirit"},
      {Config::RowIndex(Config::SpiritTradeRate1), "SpiritTradeRate1"},
      {Config::RowIndex(Config::SpiritTradeRate2), "SpiritTradeRate2"},
      {Config::RowIndex(Config::SpiritTradeRate3), "SpiritTradeRate3"},
      {Config::RowIndex(Config::ADForRevive), "ADForRevive"},
      {Config::RowIndex(Config::ReviveTradeRate1), "ReviveTradeRate1"},
      {Config::RowIndex(Config::ReviveTradeRate2), "ReviveTradeRate2"},
      {Config::RowIndex(Config::ReviveTradeRate3), "ReviveTradeRate3"},
      {Config::RowIndex(Config::EnterUseSpirit), "EnterUseSpirit"},
      {Config::RowIndex(Config::FinishGiveSpirit), "FinishGiveSpirit"},
      {Config::RowIndex(Config::ADForSpiritMax), "ADForSpiritMax"},
      {Config::RowIndex(Config::ADForReviveMax), "ADForReviveMax"},
      {Config::RowIndex(Config::ReviveConfirm), "ReviveConfirm"},
      {Config::RowIndex(Config::DaySpirit), "DaySpirit"},
      {Config::RowIndex(Config::ReviveRate), "ReviveRate"},
      {Config::RowIndex(Config::ProtectLevel), "ProtectLevel"},
      {Config::RowIndex(Config::FailBlessCount), "FailBlessCount"},
      {Config::RowIndex(Config::PumpinBoxCount), "PumpinBoxCount"},
      {Config::RowIndex(Config::ShowNoadsCount), "ShowNoadsCount"},
      {Config::RowIndex(Config::SkinTestCount), "SkinTestCount"},
      {Config::RowIndex(Config::GiftStartLevel), "GiftStartLevel"},
      {Config::RowIndex(Config::GiftShowTime), "GiftShowTime"},
      {Config::RowIndex(Config::ADForReviveLev), "ADForReviveLev"},
  };
  for (const auto& [row, name] : rows) EXPECT_EQ(v.getString(row, 0), name) << row;

  EXPECT_EQ(v.getInt(Config::RowIndex(Config::SpiritMax), "NULL"), 5);
  EXPECT_EQ(Config::Variable(Config::RespiritTime), 300);
  // Row 0 is the header, so the data starts at 1. The loop goes over all 26 rows, also the one
  // that the list of 25 names above leaves out.
  for (int row = 1; row <= 26; ++row) {
    EXPECT_NO_THROW(v.getInt(row, "NULL")) << row;
    EXPECT_GE(v.getInt(row, "NULL"), 0) << row;
  }
  // The same as "at most SpiritMax": with a maximum of 5, a value of 5 passes as 5 < 6 and 6
  // fails.
  EXPECT_LT(Config::Variable(Config::EnterUseSpirit), Config::Variable(Config::SpiritMax) + 1);
  EXPECT_TRUE(Debug::logList().empty());
}

TEST_F(ConfigTest, TablesLoadOnceAndStayForTheProcess) {
  const CSV& first = Config::Instance().vardata();
  Resources::SetSearchPaths({dir_});  // nothing packaged any more
  const CSV& second = Config::Instance().vardata();
  // The same address shows that the second call returned the kept table. A reload from the now
  // empty folder could not have given the 5 below.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.getInt(Config::RowIndex(Config::SpiritMax), "NULL"), 5);
}

TEST_F(ConfigTest, MissingTableIsLoggedCachedEmptyAndNeverReloaded) {
  Resources::SetSearchPaths({dir_});
  // This first read finds no file, logs that once and keeps an empty table for the reads that
  // follow.
  const CSV& skins = Config::Instance().skindata();
  EXPECT_EQ(skins.length, 0);
  EXPECT_EQ(skins.getCount(), 0);
  // A row and column that an empty table does not have read as 0, without an exception.
  EXPECT_EQ(skins.getInt(1, "skinid"), 0);
  EXPECT_EQ(DebugLog::LinesWith("[BaseLoader] skin.csv is missing: no skin.csv, skin.txt, skin.bytes or skin.json in " +
                                dir_.string()),
            1);
  // The shipped table can be found again, yet the count stays 0, because the empty table counts as
  // loaded until Config::Reset.
  Resources::SetSearchPaths({TORVEL_DATA_DIR});
  EXPECT_EQ(Config::Instance().skindata().getCount(), 0);
}

TEST_F(ConfigTest, RowsArePositionalNotLookedUpByName) {
  // Row 1 deleted: every reader gets its neighbour's value.
  UseVariableTable("name,value\nRespiritTime,300\nReserved,0\nADForSpirit,1\n");
  // SpiritMax is read from row 1, which now holds RespiritTime's 300. RespiritTime is read from
  // row 2, which now holds Reserved's 0. The name column plays no part.
  EXPECT_EQ(Config::Variable(Config::SpiritMax), 300);
  EXPECT_EQ(Config::Variable(Config::RespiritTime), 0);
  EXPECT_EQ(Config::Variable(Config::GiftStartLevel), 0);  // beyond the table
}

TEST_F(ConfigTest, EmptyOrBadValueReadsAsZeroAndABadOneIsLogged) {
  UseVariableTable("name,value\nSpiritMax,\nRespiritTime,five\nReserved,0\n");
  // An empty cell reads as 0 just like a bad one, so only the log tells the two apart.
  EXPECT_EQ(Config::Variable(Config::SpiritMax), 0);
  // The bad cell is told when the table loads, the empty one never.
  EXPECT_EQ(DebugLog::LinesWith("row 2 column 1: not an integer: \"five\"; using 0"), 1);
  EXPECT_EQ(DebugLog::LinesWith("row 1"), 0);
  EXPECT_EQ(Config::Variable(Config::RespiritTime), 0);
  // Still one line after the read above: reading the bad cell through Variable does not report it
  // again.
  EXPECT_EQ(DebugLog::LinesWith("five"), 1);
  // The table itself is stricter than Config::Variable: the cell that Variable gives as 0 makes
  // getInt throw.
  EXPECT_THROW(Config::Instance().vardata().getInt(Config::RowIndex(Config::RespiritTime), "NULL"), FormatException);
}

TEST_F(ConfigTest, LevelRowWrapsEveryThreeHundredLevels) {
  // The row is the level modulo 300, plus 1 to step over the header: 899 leaves 299 and gives row
  // 300. For -1 the remainder has to be 299, giving row 300; C++'s own % would leave -1 and lead
  // to row 0, the header.
  const std::vector<std::pair<int, int>> cases = {{0, 1},   {1, 2},     {299, 300}, {300, 1},
                                                  {301, 2}, {899, 300}, {-1, 300}};
  for (const auto& [level, row] : cases) EXPECT_EQ(Config::LevelRow(level), row) << level;
}

TEST_F(ConfigTest, ShippedSkinTableHoldsTwentyDistinctSkinsWithAConditionEach) {
  const CSV& s = Config::Instance().skindata();
  ASSERT_EQ(s.length, 20);
  std::set<int> ids;
  // Unlike getCount, length leaves the header out, so the last data row is length itself and the
  // loop includes it.
  for (int row = 1; row <= s.length; ++row) {
    const int id = s.getInt(row, "skinid");
    ids.insert(id);
    EXPECT_GE(s.getInt(row, "open"), 1) << row;
    EXPECT_NO_THROW(s.getFloat(row, "cash")) << row;
    EXPECT_FALSE(s.getString(row, "name").empty()) << row;
    EXPECT_FALSE(s.getString(row, "desc").empty()) << row;
    // One positive amount among the five is enough to count as a condition.
    const bool condition = s.getInt(row, "level") > 0 || s.getInt(row, "dig") > 0 || s.getInt(row, "days") > 0 ||
                           s.getInt(row, "material") > 0 || s.getFloat(row, "cash") > 0;
    // The comparison works both ways: a skin other than 0 must have a condition, and skin 0 must
    // have none.
    EXPECT_EQ(condition, id != 0) << row;  // skin 0 is owned from the start
  }
  // Twenty different ids with 0 as the smallest and 19 as the largest can only be 0 to 19 without
  // a gap.
  EXPECT_EQ(ids.size(), 20u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 19);
}

TEST_F(ConfigTest, ShippedTablesCarryTheColumnsTheirReadersAsk) {
  const Config& c = Config::Instance();
  // Both level tables are put to the same list of columns. Asking for more than 0 means that a
  // name found in column 0 would fail as well.
  for (const CSV* level : {&c.basedata(), &c.rewardsdata()}) {
    for (const char* col : {"manual", "degree1", "degree10", "type", "color", "boost"})
      EXPECT_GT(level->getcol(col), 0) << col;
  }
  for (const char* col : {"name", "desc", "manual", "type", "color", "boost"}) EXPECT_GT(c.helldata().getcol(col), 0);
  const CSV& login = c.loginrewardsdata();
  EXPECT_EQ(login.length, 8);
  for (const char* col : {"noad", "coin", "crown", "spirit", "revive", "infiniteSpirit", "infiniteRevive", "skin"})
    EXPECT_GT(login.getcol(col), 0) << col;
  EXPECT_GT(c.pumpindata().getCount(), 0);
  // None of the tables loaded in this test may have logged anything, such as a missing file or a
  // bad cell.
  EXPECT_TRUE(Debug::logList().empty());
}
}  // namespace

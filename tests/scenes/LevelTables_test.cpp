/*
 * Checks the shipped level tables as data, without building a tower. The small parsers at the top
 * split the raw text and accept a cell only if all of it is a number. The fixture points the
 * resource search at the data directory, and its Expect helpers hold the rules shared by the
 * ordinary and the reward table. The later tests look at the difficulty curve, the spread of level
 * types and the grammar of the hand-made hell stages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CSV.h"
#include "core/Config.h"
#include "platform/core/Resources.h"
#include "scenes/TowerContent.h"

namespace {
// getline yields nothing after a final separator, so that empty cell is added by hand: "a,b,"
// gives "a", "b" and "". Empty text gives no cells at all.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(text);
  while (std::getline(in, cell, at)) out.push_back(cell);
  if (!text.empty() && text.back() == at) out.emplace_back();
  return out;
}

// The parse must reach the end of the string: "12" passes, while "12x", " 12" and an empty cell
// fail. After a failure value may still hold the digits read so far, so callers test the result
// first.
bool IsInt(const std::string& s, int& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

bool IsNumber(const std::string& s) {
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Tier counts of a row, tiers 1 to 10.
std::vector<int> Tiers(const CSV& table, int row) {
  std::vector<int> out;
  for (int k = 1; k <= 10; ++k) out.push_back(table.getInt(row, "degree" + std::to_string(k)));
  return out;
}

// Mean tier of a level's layers (tiers 7 to 10 are built from the hard list).
double MeanTier(const std::vector<int>& tiers) {
  double weighted = 0, count = 0;
  for (int k = 0; k < 10; ++k) {
    // Tiers 1 to 6 weigh their own number and the later ones 4. Two layers of tier 1, one of tier
    // 2 and one of tier 7 give (2 + 2 + 4) / 4 = 2.
    weighted += tiers[k] * (k < 6 ? k + 1 : 4);
    count += tiers[k];
  }
  // A row without layers gives 0 instead of a division by zero.
  return count ? weighted / count : 0;
}

class LevelTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Config is a shared instance, so it is reset before the search path is set and again after
    // the test, to keep tables from passing between tests.
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }
  void TearDown() override { Config::Reset(); }

  // Every line holds as many cells as the header (the tables have no quoting).
  static void ExpectRectangular(const char* file) {
    const auto text = Resources::LoadText(file);
    ASSERT_TRUE(text) << file;
    const auto lines = Split(*text, '\n');
    ASSERT_FALSE(lines.empty());
    const std::size_t cells = Split(lines[0], ',').size();
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // A newline at the end of the file makes Split return one last empty line, which is not a
      // row.
      if (lines[i].empty()) continue;
      EXPECT_EQ(Split(lines[i], ',').size(), cells) << file << " line " << i + 1;
    }
  }

  // The cell holds three whole numbers from 0 to 3 joined by '#', such as "0#1#3".
  static void ExpectBoostCell(const CSV& table, int row) {
    const auto fields = Split(table.getString(row, "boost"), '#');
    ASSERT_EQ(fields.size(), 3u) << "row " << row;
    for (const auto& f : fields) {
      int n = -1;
      EXPECT_TRUE(IsInt(f, n) && n >= 0 && n <= 3) << "row " << row << " boost " << f;
    }
  }

  static void ExpectLevelRows(const CSV& table, const std::set<int>& types) {
    ASSERT_EQ(table.length, 300);
    // Data rows count from 1, and the first column must repeat the row's number.
    for (int row = 1; row <= table.length; ++row) {
      EXPECT_EQ(table.getInt(row, 0), row);
      const auto tiers = Tiers(table, row);
      EXPECT_TRUE(std::all_of(tiers.begin(), tiers.end(), [](int n) { return n >= 0; })) << "row " << row;
      EXPECT_GE(tiers[0], 1) << "row " << row << " should open on an easy layer";
      EXPECT_TRUE(types.count(table.getInt(row, "type"))) << "row " << row;
      const int color = table.getInt(row, "color");
      EXPECT_TRUE(color >= 0 && color <= 9) << "row " << row;
      // These levels are described by their tier counts; only the hell stages below fill the
      // manual cell.
      EXPECT_EQ(table.getString(row, "manual"), "") << "row " << row;
      ExpectBoostCell(table, row);
    }
  }
};

TEST_F(LevelTablesTest, GradeSetHasAWellFormedRowForEachOfThe300Levels) {
  ExpectRectangular("GradeSet.csv");
  ExpectLevelRows(Config::Instance().basedata(), {0, 1, 2});
}

TEST_F(LevelTablesTest, RewardSetHasAWellFormedRewardStageForEveryRow) {
  ExpectRectangular("RewardSet.csv");
  const CSV& table = Config::Instance().rewardsdata();
  ExpectLevelRows(table, {2});
}

TEST_F(LevelTablesTest, EarlyLevelsAreShortAndMostlyTheTwoEasiestTiers) {
  const CSV& table = Config::Instance().basedata();
  for (int level = 0; level < 9; ++level) {
    // Levels count from 0 and table rows from 1, so LevelRow does the conversion.
    const auto tiers = Tiers(table, Config::LevelRow(level));
    const int total = std::accumulate(tiers.begin(), tiers.end(), 0);
    EXPECT_GE(total, 8) << "level " << level;
    EXPECT_LE(total, 12) << "level " << level;
    // Integer division rounds the four fifths down: a total of 8 needs 6 layers from tiers 1 and
    // 2, a total of 12 needs 9.
    EXPECT_GE(tiers[0] + tiers[1], total * 8 / 10) << "level " << level;
    // Index 3 is tier 4, so tier 3 is the hardest that may appear here.
    EXPECT_EQ(std::accumulate(tiers.begin() + 3, tiers.end(), 0), 0) << "level " << level << " has hard layers";
    EXPECT_EQ(table.getInt(Config::LevelRow(level), "type"), 0);
  }
}

TEST_F(LevelTablesTest, DifficultyRisesSmoothlyOverThe300Levels) {
  const CSV& table = Config::Instance().basedata();
  std::vector<double> length, tier;
  for (int row = 1; row <= Config::kLevelRows; ++row) {
    const auto tiers = Tiers(table, row);
    length.push_back(std::accumulate(tiers.begin(), tiers.end(), 0));
    tier.push_back(MeanTier(tiers));
  }
  // Ten-level averages never fall back (beyond rounding) and climb a good way in all.
  auto average = [](const std::vector<double>& v, std::size_t from) {
    return std::accumulate(v.begin() + from, v.begin() + from + 10, 0.0) / 10;
  };
  // Blocks of ten are compared with the block before: 10 to 19 against 0 to 9, and on to 290 to
  // 299 against 280 to 289. The small allowances let a block dip slightly.
  for (std::size_t from = 10; from + 10 <= length.size(); from += 10) {
    EXPECT_GE(average(length, from), average(length, from - 10) - 0.3) << "levels " << from;
    EXPECT_GE(average(tier, from), average(tier, from - 10) - 0.05) << "levels " << from;
  }
  EXPECT_GT(average(length, 290), average(length, 0) * 2.5);
  EXPECT_GT(average(tier, 290), average(tier, 0) + 2.5);
  // No level is a cliff next to its neighbour.
  for (std::size_t i = 1; i < length.size(); ++i) {
    // Neighbours may differ by at most six layers, and by 0.6 in mean tier.
    EXPECT_LE(std::abs(length[i] - length[i - 1]), 6) << "level " << i;
    EXPECT_LE(std::abs(tier[i] - tier[i - 1]), 0.6) << "level " << i;
  }
}

TEST_F(LevelTablesTest, BossAndRewardLevelsAreSpreadThroughTheTable) {
  const CSV& table = Config::Instance().basedata();
  // The windows do not overlap: 10 to 29, 30 to 49 and on to 270 to 289. Each must hold at least
  // one level of type 1 and one of type 2.
  for (int from = 10; from + 20 <= Config::kLevelRows; from += 20) {
    std::set<int> types;
    for (int level = from; level < from + 20; ++level) types.insert(table.getInt(Config::LevelRow(level), "type"));
    EXPECT_TRUE(types.count(1) && types.count(2)) << "levels " << from << " to " << from + 19;
  }
}

TEST_F(LevelTablesTest, HellStagesAreHandMadeInTheManualGrammar) {
  ExpectRectangular("GradeSetHell.csv");
  const CSV& table = Config::Instance().helldata();
  ASSERT_GE(table.length, 1);
  ASSERT_LE(table.length, 19) << "the saved progress holds 19 stages";
  std::set<std::string> names;
  for (int row = 1; row <= table.length; ++row) {
    EXPECT_EQ(table.getInt(row, 0), row);
    EXPECT_FALSE(table.getString(row, "desc").empty()) << "row " << row;
    // insert reports false in second when the name is already in the set, which is how a repeat is
    // caught.
    EXPECT_TRUE(names.insert(table.getString(row, "name")).second) << "row " << row << " repeats a name";
    const int type = table.getInt(row, "type");
    EXPECT_TRUE(type == 0 || type == 1) << "row " << row << ": type 2 would turn hazards into wins";
    const int theme = table.getInt(row, "color");
    EXPECT_TRUE(theme >= 1 && theme <= 15) << "row " << row;
    ExpectBoostCell(table, row);

    const auto entries = Split(table.getString(row, "manual"), '#');
    ASSERT_GE(entries.size(), 3u) << "row " << row << ": fewer than three entries are not a hand-made stage";
    // An entry is tier:index:number, so "2:0:45" takes the first template of tier 2 with 45 as its
    // number.
    for (const auto& entry : entries) {
      const auto fields = Split(entry, ':');
      ASSERT_EQ(fields.size(), 3u) << "row " << row << " entry " << entry;
      int tier = 0, index = -1;
      // This must be an ASSERT, because the tier is passed to TierTemplates on the next line and
      // has to be in range by then.
      ASSERT_TRUE(IsInt(fields[0], tier) && tier >= 1 && tier <= 6) << "row " << row << " entry " << entry;
      EXPECT_TRUE(IsInt(fields[1], index) && index >= 0 &&
                  index < static_cast<int>(TowerContent::TierTemplates(tier).size()))
          << "row " << row << " entry " << entry;
      // Unlike the first two fields, the third may have a fraction or a minus sign.
      EXPECT_TRUE(IsNumber(fields[2])) << "row " << row << " entry " << entry;
    }
  }
}
}  // namespace

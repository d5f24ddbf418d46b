/*
 * Checks how the price table becomes one price per character. Test text goes through
 * CSV::loadDataPublic and then CharacterPrices::Parse, while Load() looks for the packaged table
 * along the resource search paths. The result is all or nothing: a single bad row gives no prices,
 * and a log line says why.
 */
#include "ui/CharacterPrices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSV.h"
#include "platform/core/Resources.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
class CharacterPricesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The search paths are shared by the whole process, so TearDown puts the old ones back.
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    Debug::ClearLog();
  }
  void TearDown() override { Resources::SetSearchPaths(savedPaths_); }

  static std::optional<CharacterPrices::Prices> ParseText(const std::string& text) {
    CSV table;
    // Text that fails here never was a readable table; this keeps the refusals tested below down
    // to Parse().
    EXPECT_TRUE(table.loadDataPublic(text));
    return CharacterPrices::Parse(table);
  }

 private:
  std::vector<std::filesystem::path> savedPaths_;
};

const char* const kGood =
    "id,character,price\n"
    "a,0,120\nb,1,0\nc,2,60\nd,3,90\ne,4,160\nf,5,250\ng,6,400\n";

TEST_F(CharacterPricesTest, ThePackagedTablePricesEveryCharacterAndTheFreeOneAtNothing) {
  const auto prices = CharacterPrices::Load();
  ASSERT_TRUE(prices.has_value());
  EXPECT_EQ((*prices)[1], 0);
  for (int i = 0; i < ChStore::kCharacters; ++i) {
    if (i == 1) continue;
    EXPECT_GT((*prices)[static_cast<std::size_t>(i)], 0) << i;
  }
}

TEST_F(CharacterPricesTest, RowsMayComeInAnyOrder) {
  // Character 0 comes last with price 1, so prices taken by row position would begin with 7.
  const auto prices = ParseText("id,character,price\ng,6,7\nf,5,6\ne,4,5\nd,3,4\nc,2,3\nb,1,2\na,0,1\n");
  ASSERT_TRUE(prices.has_value());
  EXPECT_EQ(*prices, (CharacterPrices::Prices{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ParseText(kGood), (CharacterPrices::Prices{120, 0, 60, 90, 160, 250, 400}));
}

TEST_F(CharacterPricesTest, ATableThatDoesNotParseGivesNoPricesAndSaysWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Rows are numbered from 1 without the header: "ten" belongs to character 2 and is reported as
  // row 3. The second table is also too short, yet the missing column is what gets named.
  const Case cases[] = {
      {"id,character,cost\na,0,1\nb,1,0\nc,2,1\nd,3,1\ne,4,1\nf,5,1\ng,6,1\n", "no column \"price\""},
      {"id,price\na,1\n", "no column \"character\""},
      {"id,character,price\na,0,1\nb,1,0\nc,2,1\nd,3,1\ne,4,1\nf,5,1\n", "has 6 rows"},
      {"id,character,price\na,0,1\nb,1,0\nc,2,ten\nd,3,1\ne,4,1\nf,5,1\ng,6,1\n", "row 3"},
      {"id,character,price\na,0,1\nb,1,0\nc,7,1\nd,3,1\ne,4,1\nf,5,1\ng,6,1\n", "names character 7"},
      {"id,character,price\na,0,1\nb,1,0\nc,2,-5\nd,3,1\ne,4,1\nf,5,1\ng,6,1\n", "the price -5"},
      {"id,character,price\na,0,1\nb,1,0\nc,2,1\nd,2,1\ne,4,1\nf,5,1\ng,6,1\n", "two rows for character 2"},
  };
  for (const Case& c : cases) {
    // All cases share the closing line about locked characters, so an earlier case's log must not
    // satisfy this one.
    Debug::ClearLog();
    EXPECT_FALSE(ParseText(c.text).has_value()) << c.says;
    EXPECT_TRUE(DebugLog::Has(c.says)) << c.says;
    EXPECT_TRUE(DebugLog::Has("every character but the free one stays locked")) << c.says;
  }
}

TEST_F(CharacterPricesTest, AMissingTableGivesNoPricesAndALogLine) {
  Resources::SetSearchPaths({"/nonexistent-torvel-folder"});
  EXPECT_FALSE(CharacterPrices::Load().has_value());
  EXPECT_TRUE(DebugLog::Has("every character but the free one stays locked"));
}
}  // namespace

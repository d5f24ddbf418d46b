/*
 * Pins down the grid that CSV builds from text and what its getters return or throw. Text is split
 * into rows at line ends and into cells at commas; row 0 is the header that named lookups search,
 * and getters take a row with a column name or index. A miss gives 0 or an empty string, while a
 * cell that holds something other than a number throws. The getters ending in Or catch that case:
 * they log it and return the caller's fallback.
 */
#include "core/CSV.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/OverflowException.h"
#include "services/Debug.h"

namespace {
// Uses EXPECT because ASSERT can't be used in a function that returns a value; a refused text
// fails the calling test, which then goes on with whatever the table holds.
CSV Parse(const std::string& text) {
  CSV csv;
  EXPECT_TRUE(csv.loadDataPublic(text));
  return csv;
}

TEST(CSVTest, SplitsLinesAndCellsWithoutQuotingOrTrimming) {
  struct Case {
    const char* text;
    std::vector<std::string> expectedFirstCells;  // column 0 of every row
    int count;
  };
  const std::vector<Case> cases = {
      {"h,a\r\nr1,1\r\nr2,2", {"h", "r1", "r2"}, 3},
      {"h,a\nr1,1\n", {"h", "r1"}, 2},              // final terminator adds no row
      {"h,a\rr1,1\rr2,2\r", {"h", "r1", "r2"}, 3},  // lone CR ends lines too
      {"h,a\n\nr2,2", {"h", "", "r2"}, 3},          // an empty line is a row of one empty cell
      {"h,a", {"h"}, 1},
  };
  for (const Case& c : cases) {
    const CSV csv = Parse(c.text);
    ASSERT_EQ(csv.getCount(), c.count) << c.text;
    // length leaves out the header row that getCount includes, so three rows give 2.
    EXPECT_EQ(csv.length, c.count - 1) << c.text;
    for (int r = 0; r < c.count; ++r) EXPECT_EQ(csv.getString(r, 0), c.expectedFirstCells[r]) << c.text;
  }
  const CSV crlf = Parse("h,a\r\nr1,last\r\n");
  EXPECT_EQ(crlf.getString(1, "a"), "last");  // no "\r" left in the last cell
}

TEST(CSVTest, LfCrLfAndCrLineEndingsReadTheSame) {
  // The lines include a blank one, a row with an empty middle cell and a short row, as these are
  // where line endings could shift the cells.
  const std::vector<std::string> lines = {"h,a,b", "r1,1,x", "", "r3,,y", "r4,4"};
  using Grid = std::vector<std::vector<std::string>>;
  std::vector<Grid> grids;
  for (const char* ending : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    const CSV csv = Parse(text);
    Grid grid;
    // Three cells are read from each row even if it has fewer; the absent ones read as empty, so
    // the grids compare cell by cell.
    for (int r = 0; r < csv.getCount(); ++r)
      grid.push_back({csv.getString(r, 0), csv.getString(r, 1), csv.getString(r, 2)});
    EXPECT_EQ(csv.getCount(), 5) << ::testing::PrintToString(std::string(ending));
    grids.push_back(grid);
  }
  EXPECT_EQ(grids[1], grids[0]);
  EXPECT_EQ(grids[2], grids[0]);
  EXPECT_EQ(grids[0][1], (std::vector<std::string>{"r1", "1", "x"}));
}

TEST(CSVTest, QuotesDoNotProtectCommasAndSpacesStay) {
  // The data row splits at its four commas into five cells, one more than the header has, so the
  // last can be reached only by index.
  const CSV csv = Parse("h,a,b,c\nr1,\"x,y\", spaced ,\n");
  EXPECT_EQ(csv.getString(1, "a"), "\"x");
  EXPECT_EQ(csv.getString(1, "b"), "y\"");
  EXPECT_EQ(csv.getString(1, "c"), " spaced ");
  EXPECT_EQ(csv.getString(1, 4), "");  // the trailing comma's empty cell
}

TEST(CSVTest, ColumnLookupSkipsColumnZeroAndTakesTheFirstDuplicate) {
  const CSV csv = Parse("a,b,b,c\nx,1,2,3\n");
  // Column 0 holds the row labels, so its header is not found by name, and the typed getters then
  // treat "a" as a miss.
  EXPECT_EQ(csv.getcol("a"), -1);
  EXPECT_EQ(csv.getInt(1, "a"), 0);
  EXPECT_EQ(csv.getString(1, "a"), "");
  EXPECT_EQ(csv.getcol("b"), 1);
  EXPECT_EQ(csv.getInt(1, "b"), 1);
  EXPECT_EQ(csv.getcol("B"), -1);  // case-sensitive
  EXPECT_EQ(csv.getcol("c"), 3);
  EXPECT_EQ(Parse("only\nx\n").getcol("only"), -1);
}

TEST(CSVTest, NullColumnMeansColumnOneForGetIntOnly) {
  const CSV csv = Parse("label,value,NULL\nrow,7,2.5\n");
  // getInt reads column 1, which holds 7, even though a column named NULL exists; the other two
  // getters find that real column and read 2.5.
  EXPECT_EQ(csv.getInt(1, "NULL"), 7);
  EXPECT_EQ(csv.getString(1, "NULL"), "2.5");
  EXPECT_FLOAT_EQ(csv.getFloat(1, "NULL"), 2.5f);
  EXPECT_EQ(Parse("h,x\nr,9\n").getInt(1, "NULL"), 9);
}

TEST(CSVTest, MissingRowsColumnsShortRowsAndEmptyCellsGiveMissValues) {
  const CSV csv = Parse("h,i,f,s\nfull,1,1.5,text\nshort,2\nempty,,,\n");
  struct Case {
    int row;
    const char* column;
  };
  // Row 2 stops after its second cell, row 3 has empty cells, and row 4 is one past the end. An
  // empty cell is a miss and gives 0, whereas a cell of one space throws in the number tests
  // below.
  const std::vector<Case> misses = {{2, "f"}, {2, "s"},  {3, "i"},    {3, "f"}, {3, "s"},
                                    {4, "i"}, {99, "i"}, {1, "nope"}, {-1, "i"}};
  for (const Case& m : misses) {
    EXPECT_EQ(csv.getInt(m.row, m.column), 0) << m.row << " " << m.column;
    EXPECT_EQ(csv.getFloat(m.row, m.column), 0.0f) << m.row << " " << m.column;
    EXPECT_EQ(csv.getString(m.row, m.column), "") << m.row << " " << m.column;
  }
  EXPECT_EQ(csv.getInt(2, "i"), 2);
  EXPECT_EQ(csv.getInt(1, 99), 0);
  EXPECT_EQ(csv.getString(1, -1), "");
}

TEST(CSVTest, HeaderOnlyAndNeverLoadedTablesHaveNoDataRows) {
  const CSV header = Parse("h,a,b\n");
  EXPECT_EQ(header.getCount(), 1);
  EXPECT_EQ(header.length, 0);
  EXPECT_EQ(header.getInt(1, "a"), 0);
  EXPECT_EQ(header.getString(1, "b"), "");

  const CSV none;
  EXPECT_EQ(none.getCount(), 0);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.getcol("a"), -1);
  EXPECT_EQ(none.getInt(1, "NULL"), 0);
  EXPECT_EQ(none.getFloat(0, "a"), 0.0f);

  // Empty text has no rows at all, unlike a blank line inside a text, which counts as a row.
  const CSV emptyText = Parse("");
  EXPECT_EQ(emptyText.getCount(), 0);
  EXPECT_EQ(emptyText.length, 0);
}

TEST(CSVTest, IntegersAreStrict) {
  struct Ok {
    const char* cell;
    int value;
  };
  // Blanks around the number, one leading sign and leading zeros are accepted. The smallest int is
  // written as -2147483647 - 1 because 2147483648 doesn't fit in an int.
  for (const Ok& c : std::vector<Ok>{{" 12 ", 12},
                                     {"+7", 7},
                                     {"-0", 0},
                                     {"\t-15", -15},
                                     {"007", 7},
                                     {"2147483647", 2147483647},
                                     {"-2147483648", -2147483647 - 1}}) {
    EXPECT_EQ(Parse(std::string("h,v\nr,") + c.cell + "\n").getInt(1, "v"), c.value) << c.cell;
  }
  // Quotes belong to the cell, so "3" in quotes is no number, and neither a fraction nor an
  // exponent is cut down to its integer part.
  for (const char* bad : {"1.5", "12a", " ", "- 5", "+-1", "0x10", "1e3", "\"3\"", "1 2"}) {
    const CSV csv = Parse(std::string("h,v\nr,") + bad + "\n");
    EXPECT_THROW(csv.getInt(1, "v"), FormatException) << bad;
  }
  // These are well formed but out of range, the first two by exactly one, so they throw a
  // different exception from malformed cells.
  for (const char* big : {"2147483648", "-2147483649", "99999999999999999999"}) {
    const CSV csv = Parse(std::string("h,v\nr,") + big + "\n");
    EXPECT_THROW(csv.getInt(1, "v"), OverflowException) << big;
  }
}

TEST(CSVTest, DecimalsTakeSignsOnEitherSideAndNoExponent) {
  struct Ok {
    const char* cell;
    float value;
  };
  // One sign may stand before or after the digits, and the point needs a digit on at least one
  // side.
  for (const Ok& c : std::vector<Ok>{{"1.5", 1.5f},
                                     {" -2.25 ", -2.25f},
                                     {"3-", -3.0f},
                                     {"4+", 4.0f},
                                     {"+.5", 0.5f},
                                     {"5.", 5.0f},
                                     {"1.99", 1.99f},
                                     {"12", 12.0f}}) {
    EXPECT_FLOAT_EQ(Parse(std::string("h,v\nr,") + c.cell + "\n").getFloat(1, "v"), c.value) << c.cell;
  }
  for (const char* bad : {"1e5", "abc", ".", "--1", "-1-", "1.2.3", "NaN", "inf", " "}) {
    const CSV csv = Parse(std::string("h,v\nr,") + bad + "\n");
    EXPECT_THROW(csv.getFloat(1, "v"), FormatException) << bad;
  }
  // Fifty nines are a valid format; it is the size that is refused.
  const CSV huge = Parse("h,v\nr," + std::string(50, '9') + "\n");
  EXPECT_THROW(huge.getFloat(1, "v"), OverflowException);
}

TEST(CSVTest, LoggedLookupsGiveTheFallbackForBadNumbers) {
  Debug::ClearLog();
  const CSV csv = Parse("h,v,w\nr,oops,x\nr2,8,2.5\n");
  EXPECT_EQ(csv.getIntOr(1, "v", 42), 42);
  EXPECT_FLOAT_EQ(csv.getFloatOr(1, "w", 1.5f), 1.5f);
  EXPECT_EQ(csv.getIntOr(2, "v", 42), 8);
  EXPECT_FLOAT_EQ(csv.getFloatOr(2, "w", 1.5f), 2.5f);
  EXPECT_EQ(csv.getIntOr(1, "v", 42), 42);  // a reader asking every frame is told once
  // Two lines for three bad lookups: row 1 logs once for v and once for w, and the repeated lookup
  // of v adds nothing.
  ASSERT_EQ(Debug::logList().size(), 2u);
  EXPECT_NE(Debug::logList()[0].find("oops"), std::string::npos);
  EXPECT_NE(Debug::logList()[0].find("row 1 column v"), std::string::npos);
}

TEST(CSVTest, ALaterLoadReplacesTheWholeGrid) {
  CSV csv;
  ASSERT_TRUE(csv.loadDataPublic("h,a\nr,1\nr,2\n"));
  // The second load comes in through another entry point and has fewer rows and another column, so
  // leftovers of the first grid would show.
  ASSERT_TRUE(csv.loadDataByte("h,b\nr,5\n"));
  EXPECT_EQ(csv.getCount(), 2);
  EXPECT_EQ(csv.length, 1);
  EXPECT_EQ(csv.getcol("a"), -1);
  EXPECT_EQ(csv.getInt(1, "b"), 5);
}
}  // namespace

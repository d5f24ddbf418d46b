#include "services/CsvLineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct SplitCase {
  const char* line;
  std::vector<std::string> cells;
};

class CsvLineSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvLineSplitterTest, SplitsLikeTheTableFormat) {
  EXPECT_EQ(CsvLineSplitter::Split(GetParam().line), GetParam().cells) << "line: " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CsvLineSplitterTest,
    ::testing::Values(SplitCase{"KEY,Hello,Hallo", {"KEY", "Hello", "Hallo"}},
                      SplitCase{"KEY,\"a, b\",c", {"KEY", "a, b", "c"}}, SplitCase{"KEY,,x", {"KEY", "", "x"}},
                      SplitCase{",a", {"", "a"}},
                      // A doubled quote inside quotes is kept as written, not collapsed.
                      SplitCase{"KEY,\"say \"\"hi\"\"\",x", {"KEY", "say \"\"hi\"\"", "x"}},
                      // A trailing comma closes the last cell but opens no empty one.
                      SplitCase{"KEY,a,", {"KEY", "a"}},
                      // Empty quotes are not a quoted cell: they read as the two characters.
                      SplitCase{"KEY,\"\",x", {"KEY", "\"\"", "x"}},
                      // Quotes inside an unquoted run stay; text after a closing quote is a new cell.
                      SplitCase{"a\"b,c", {"a\"b", "c"}}, SplitCase{"\"a\"b,c", {"a", "b", "c"}},
                      // An unclosed quote makes the quote part of a plain cell.
                      SplitCase{"KEY,\"open, x", {"KEY", "\"open", " x"}},
                      // Quoted text that ends the line on a doubled quote closes on its first half.
                      SplitCase{"KEY,\"abc\"\"", {"KEY", "abc", "\""}},
                      // A carriage return inside a line is a cell break of its own.
                      SplitCase{"KEY,a\rb", {"KEY", "a", "", "b"}},
                      SplitCase{"KEY,Grüße,Привет,你好", {"KEY", "Grüße", "Привет", "你好"}}));
}  // namespace

/*
 * Checks how a table cell is quoted in messages: put between quotes, with control characters,
 * quotes, backslashes and invalid bytes shown as escapes, and cut after 200 characters with three
 * dots. One test calls CellQuote::Of directly, the other reads the messages CSV logs for long bad
 * cells.
 */
#include "core/CellQuote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSV.h"
#include "platform/core/Log.h"
#include "services/Debug.h"

namespace {
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(CellQuoteTest, QuotesAtMostTwoHundredCharactersAndShowsWhatCannotBePrinted) {
  struct Case {
    std::string cell;
    std::string quoted;
  };
  const std::string a200(200, 'a');
  const std::string e = "\xC3\xA9";  // é: two bytes, one character
  // The limit counts characters of the cell, not of the result: 300 NULs give 200 escapes of two
  // characters each, 400 in all, before the dots.
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {a200, "\"" + a200 + "\""},
      {a200 + "b", "\"" + a200 + "...\""},
      {Repeat(e, 201), "\"" + Repeat(e, 200) + "...\""},  // characters are counted, no sequence is cut
      {"a\tb\r\n", "\"a\\tb\\r\\n\""},
      {std::string("x\0y", 3), "\"x\\0y\""},
      {std::string(300, '\0'), "\"" + Repeat("\\0", 200) + "...\""},
      {"\x01\x7F", "\"\\x01\\x7F\""},
      {"\xFF\xC3", "\"\\xFF\\xC3\""},  // bytes that are no UTF-8 show as their values
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"Grüße,你好", "\"Grüße,你好\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CellQuote::Of(c.cell), c.quoted) << c.quoted;
}

TEST(CellQuoteTest, ABadNumberCellOfAnyLengthIsQuotedShortInTheTableMessage) {
  for (const std::string& cell : {std::string(10000, 'x'), std::string(5000, '\0') + "7"}) {
    Debug::ClearLog();
    Log::Clear();
    CSV csv;
    ASSERT_TRUE(csv.loadDataPublic("h,v,w\nr," + cell + "," + cell + "\n"));
    EXPECT_EQ(csv.getIntOr(1, "v", 3), 3);
    EXPECT_FLOAT_EQ(csv.getFloatOr(1, "w", 2), 2);
    ASSERT_EQ(Debug::logList().size(), 2u);
    for (const std::string& line : Debug::logList()) {
      // The bound is twice kMaxChars because each NUL is shown as two characters; the 150 is room
      // for the rest of the message.
      EXPECT_LT(line.size(), 2 * CellQuote::kMaxChars + 150) << line.substr(0, 300);
      EXPECT_NE(line.find("...\""), std::string::npos) << line.substr(0, 300);
      EXPECT_EQ(line.find('\0'), std::string::npos) << "a NUL would cut the line short on the console";
    }
  }
}
}  // namespace

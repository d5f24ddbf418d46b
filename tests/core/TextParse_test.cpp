/*
 * Sets the two number grammars of TextParse side by side: the one for table cells, which throws on
 * bad text, and the one for stored values, which returns false. Two helpers turn every outcome
 * into a short string, so a single table can state what all four parsers make of the same text.
 * Further tests cover untouched targets and Trim.
 */
#include "core/TextParse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/OverflowException.h"

namespace {
// What a grammar made of the text: the number, "format" or "overflow" (table), "refused" (stored).
template <class Parse>
std::string TableOutcome(Parse parse) {
  try {
    char out[32];
    // Ten significant digits are enough to print 2147483648 in full instead of with an exponent.
    std::snprintf(out, sizeof out, "%.10g", static_cast<double>(parse()));
    return out;
  } catch (const OverflowException&) {
    return "overflow";
  } catch (const FormatException&) {
    return "format";
  }
}

// T follows from the parser passed in, so one helper serves both the int and the float version.
template <class T>
std::string StoredOutcome(bool (*parse)(std::string_view, T&), std::string_view text) {
  T value = 0;
  if (!parse(text, value)) return "refused";
  char out[32];
  std::snprintf(out, sizeof out, "%.10g", static_cast<double>(value));
  return out;
}

TEST(TextParse, TheTableAndTheStoredGrammarsSideBySide) {
  struct Case {
    const char* text;
    const char* tableInt;
    const char* tableFloat;
    const char* storedInt;
    const char* storedFloat;
  };
  // Only the table's float grammar takes "1,000" and a trailing minus, and only the stored float
  // takes an exponent. Too large an int is "overflow" for the table but just "refused" when
  // stored.
  const std::vector<Case> cases = {
      {"1,000", "format", "1000", "refused", "refused"},
      {"5-", "format", "-5", "refused", "refused"},
      {"+5", "5", "5", "5", "5"},
      {"-5", "-5", "-5", "-5", "-5"},
      {" 7 ", "7", "7", "7", "7"},
      {"\v7\f", "7", "7", "refused", "refused"},
      {"", "format", "format", "refused", "refused"},
      {"abc", "format", "format", "refused", "refused"},
      {"2147483648", "overflow", "2147483648", "refused", "2147483648"},
      {"1e3", "format", "format", "refused", "1000"},
      {"+-5", "format", "format", "refused", "refused"},
      {"2.5", "format", "2.5", "refused", "2.5"},
  };
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    EXPECT_EQ(TableOutcome([&] { return TextParse::ParseTableInt(text); }), c.tableInt) << '"' << c.text << '"';
    EXPECT_EQ(TableOutcome([&] { return TextParse::ParseTableFloat(text); }), c.tableFloat) << '"' << c.text << '"';
    EXPECT_EQ(StoredOutcome(TextParse::ParseStoredInt, text), c.storedInt) << '"' << c.text << '"';
    EXPECT_EQ(StoredOutcome(TextParse::ParseStoredFloat, text), c.storedFloat) << '"' << c.text << '"';
  }
}

TEST(TextParse, ARefusedStoredValueLeavesTheTargetAlone) {
  int whole = 9;
  float decimal = 9.5f;
  EXPECT_FALSE(TextParse::ParseStoredInt("x", whole));
  // "inf" is refused too, although many float parsers accept it.
  EXPECT_FALSE(TextParse::ParseStoredFloat("inf", decimal));
  EXPECT_EQ(whole, 9);
  EXPECT_EQ(decimal, 9.5f);
}

TEST(TextParse, TrimTakesOnlyTheGivenBlanksAtEitherEnd) {
  EXPECT_EQ(TextParse::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TextParse::Trim(" \r\n\t"), "");
  EXPECT_EQ(TextParse::Trim("\va\f"), "\va\f");
  // kTableBlanks also covers vertical tab and form feed, which the default set above leaves in
  // place.
  EXPECT_EQ(TextParse::Trim("\va\f", TextParse::kTableBlanks), "a");
}
}  // namespace

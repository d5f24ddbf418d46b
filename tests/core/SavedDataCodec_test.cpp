/*
 * Pins down the text forms that SavedDataCodec writes and reads: a list of exactly twenty ints
 * joined by commas, a date stamp joined by '#', and the split into parts. Writing gives one strict
 * form, while parsing also takes blanks around a number and a leading plus sign.
 */
#include "core/SavedDataCodec.h"

#include <gtest/gtest.h>

namespace {
TEST(SavedDataCodec, JoinWritesTwentyDecimalsWithoutSpacesOrTrailingComma) {
  SavedDataCodec::IntList values{};
  EXPECT_EQ(SavedDataCodec::JoinList(values), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  // Runs from -5 at index 0 to 185 at index 19, so the round trip below covers a negative number
  // and different lengths.
  for (int k = 0; k < 20; ++k) values[k] = k * 10 - 5;
  EXPECT_EQ(SavedDataCodec::JoinList(values), "-5,5,15,25,35,45,55,65,75,85,95,105,115,125,135,145,155,165,175,185");
  SavedDataCodec::IntList back{};
  ASSERT_TRUE(SavedDataCodec::ParseList(SavedDataCodec::JoinList(values), back));
  EXPECT_EQ(back, values);
}

TEST(SavedDataCodec, ParseAcceptsOnlyExactlyTwentyIntegers) {
  struct Case {
    const char* text;
    bool ok;
    const char* problem;
  };
  // Parts are numbered from 0 in the messages. Empty text counts as one empty part, and a trailing
  // comma adds an empty 21st part. 2147483648 is one past the int range and is refused, while
  // -2147483648 is its lowest value and is accepted.
  const Case cases[] = {
      {"", false, "1 parts instead of 20"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19", false, "19 parts instead of 20"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,", false, "21 parts instead of 20"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,x", false, "part 19 \"x\" is not an integer"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,,20", false, "part 18 \"\" is not an integer"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,1.5,20", false, "part 18 \"1.5\" is not an integer"},
      {"2147483648,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", false, "part 0 \"2147483648\" is not an integer"},
      {"+-1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", false, "part 0 \"+-1\" is not an integer"},
      {"-2147483648,+2, 3 ,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", true, ""},
  };
  for (const Case& c : cases) {
    SavedDataCodec::IntList values;
    // A marker value, so that a refused list which had already stored its first number would show.
    values.fill(7);
    std::string problem;
    EXPECT_EQ(SavedDataCodec::ParseList(c.text, values, &problem), c.ok) << c.text;
    // On success the problem text stays empty.
    EXPECT_EQ(problem, c.problem) << c.text;
    if (c.ok) {
      EXPECT_EQ(values[0], -2147483648);
      EXPECT_EQ(values[1], 2);
      EXPECT_EQ(values[2], 3);
    } else {
      EXPECT_EQ(values[0], 7) << "a refused list leaves the values alone: " << c.text;
    }
  }
}

TEST(SavedDataCodec, DateStampHasNoHourAndNoLeadingZeros) {
  // The hour 22 is left out, so times that differ only in the hour give the same stamp.
  EXPECT_EQ(SavedDataCodec::DateStamp(DateTime::FromFields(2019, 3, 7, 22, 5, 9)), "2019#3#7#5#9");
  EXPECT_EQ(SavedDataCodec::DateStamp(DateTime::FromFields(2024, 12, 31, 0, 59, 0)), "2024#12#31#59#0");
}

TEST(SavedDataCodec, SplitKeepsEmptyParts) {
  EXPECT_EQ(SavedDataCodec::Split("", '#'), std::vector<std::string_view>{""});
  // Two separators in a row and one at the end each yield an empty part, so three separators give
  // four parts.
  EXPECT_EQ(SavedDataCodec::Split("a##b#", '#'), (std::vector<std::string_view>{"a", "", "b", ""}));
}
}  // namespace

#include "progression/BinaryDateTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace {
const DateTime kVectorMoment = DateTime::FromFields(2019, 3, 7, 5, 9, 0);
constexpr const char* kVectorText = "-8586496715454775808";
}  // namespace

TEST(BinaryDateTimeTest, TheKnownValueReadsBothWays) {
  EXPECT_EQ(BinaryDateTime::Encode(kVectorMoment, 0), kVectorText);
  const std::optional<DateTime> back = BinaryDateTime::Decode(kVectorText, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, kVectorMoment);
}

// The text holds UTC: 07:09 at UTC+2 is the same stored moment as 05:09 at UTC+0, and reads back
// as 06:09 on a device at UTC+1.
TEST(BinaryDateTimeTest, TheStoredMomentIsUtc) {
  EXPECT_EQ(BinaryDateTime::Encode(DateTime::FromFields(2019, 3, 7, 7, 9, 0), 7200), kVectorText);
  EXPECT_EQ(BinaryDateTime::Decode(kVectorText, 3600), DateTime::FromFields(2019, 3, 7, 6, 9, 0));
  EXPECT_EQ(BinaryDateTime::DecodeUtc(kVectorText), kVectorMoment);
}

// Milliseconds survive: 0.25 s is 2,500,000 ticks more than the whole second.
TEST(BinaryDateTimeTest, MillisecondsAreKept) {
  const DateTime moment = kVectorMoment.AddSeconds(0.25);
  EXPECT_EQ(BinaryDateTime::Encode(moment, 0), "-8586496715452275808");
  EXPECT_EQ(BinaryDateTime::Decode("-8586496715452275808", 0), moment);
}

TEST(BinaryDateTimeTest, TextThatIsNoSuchValueDoesNotRead) {
  for (const char* text :
       {"", "abc", "-8586496715454775808x", " -8586496715454775808", "99999999999999999999", "12.5", "-1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BinaryDateTime::DecodeUtc(text));
  }
}

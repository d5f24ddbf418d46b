/*
 * Covers calendar arithmetic and text forms of DateTime, the settable Clock built on it, and the
 * seeded Random generator. Clock and Random are reached through static calls, so their state
 * outlasts a test: the clock test releases its frozen time at the end, and the random test seeds
 * the generator before it draws.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

TEST(DateTimeTest, FieldsRoundTripAcrossLeapYearsAndMonthEnds) {
  struct Case {
    int y, mo, d, h, mi, s;
  } cases[] = {{2024, 2, 29, 23, 59, 59}, {2026, 12, 31, 0, 0, 0}, {2000, 1, 1, 12, 30, 5}, {1999, 3, 1, 1, 2, 3}};
  for (const auto& c : cases) {
    DateTime t = DateTime::FromFields(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
  EXPECT_EQ(DateTime::FromFields(2024, 2, 28).AddDays(1).Day(), 29);
  // 2023 is no leap year, so the day after 28 February is 1 March; in 2024 above it is the 29th.
  EXPECT_EQ(DateTime::FromFields(2023, 2, 28).AddDays(1).Month(), 3);
  EXPECT_EQ(DateTime::FromFields(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(DateTime::FromFields(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, FormatAndParseTheStoredForms) {
  DateTime t = DateTime::FromFields(2026, 3, 7, 9, 5, 4);
  EXPECT_EQ(t.Format("yyyy-MM-dd   HH:mm:ss"), "2026-03-07   09:05:04");
  auto back = DateTime::Parse("2026-03-07   09:05:04", "yyyy-MM-dd   HH:mm:ss");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, t);
  // Parse has to match the whole text: these fail as empty, cut short, month 13, one character too
  // long, and letters for digits.
  for (const char* bad : {"", "2026-03-07", "2026-13-07   09:05:04", "2026-03-07   09:05:04x", "abcd-03-07   09:05:04"})
    EXPECT_FALSE(DateTime::Parse(bad, "yyyy-MM-dd   HH:mm:ss")) << bad;
}

// Elapsed play time counts a second's fraction; the stored text forms keep whole seconds.
TEST(DateTimeTest, AMomentKeepsItsMillisecondsAndItsTextFormsWholeSeconds) {
  const DateTime start = DateTime::FromFields(2026, 1, 1, 23, 59, 59);
  const DateTime later = start.AddSeconds(0.75);
  EXPECT_EQ(later.Second(), 59);
  EXPECT_EQ(later.Millisecond(), 750);
  EXPECT_EQ(later.Format("HH:mm:ss"), "23:59:59");
  EXPECT_LT(start, later);
  // 59.75 s + 0.5 s = 60.25 s, which carries through minute, hour and day to 00:00:00.250 on 2
  // January.
  const DateTime nextDay = later.AddSeconds(0.5);
  EXPECT_EQ(nextDay.Day(), 2);
  EXPECT_EQ(nextDay.Second(), 0);
  EXPECT_EQ(nextDay.Millisecond(), 250);
  EXPECT_EQ(nextDay.Date(), DateTime::FromFields(2026, 1, 2));
  EXPECT_DOUBLE_EQ(nextDay.ElapsedSeconds(start), 1.25);
  EXPECT_EQ(nextDay.SecondsSince(start), 1);
  EXPECT_DOUBLE_EQ(start.ElapsedSeconds(nextDay), -1.25);
  // -1.25 is cut towards zero; rounding down would give -2.
  EXPECT_EQ(start.SecondsSince(nextDay), -1) << "whole seconds of the exact difference";
  const DateTime back = start.AddSeconds(-0.25);
  EXPECT_EQ(back.Second(), 58);
  EXPECT_EQ(back.Millisecond(), 750);
  EXPECT_EQ(start.AddSeconds(0.0004), start) << "below a millisecond rounds away";
}

TEST(ClockTest, ASetClockIsFrozenUntilAdvanced) {
  const DateTime t = DateTime::FromFields(2026, 1, 1, 23, 59, 30);
  Clock::Set(t);
  EXPECT_EQ(Clock::Now(), t);
  // 23:59:30 plus 45 s is 00:00:15 on the next day.
  Clock::Advance(45);
  EXPECT_EQ(Clock::Now().Day(), 2);
  Clock::Advance(3.5);
  EXPECT_DOUBLE_EQ(Clock::Now().ElapsedSeconds(t), 48.5);
  Clock::Release();
  EXPECT_FALSE(Clock::IsSet());
  EXPECT_GT(Clock::Now().Year(), 2000);
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndSeedsRepeat) {
  Random::InitState(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
  }
  // With three possible values, 2000 draws that miss the lowest would mean it is excluded.
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  const float a = Random::Range(0.0f, 360.0f);
  Random::InitState(42);
  // Exact equality is right here, because the same seed has to repeat the same first draw.
  EXPECT_EQ(Random::Range(0.0f, 360.0f), a);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

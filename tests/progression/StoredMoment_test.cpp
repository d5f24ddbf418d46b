/*
 * Checks both directions of the stored moment text: which strings Parse accepts, and the single
 * form that Format writes.
 */
#include "progression/StoredMoment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace {
// The whole text has to match one of two fixed layouts: a missing leading zero, missing seconds or
// a trailing "PM" each give an empty result, as does a month of 31.
TEST(StoredMomentTest, ReadsTheInvariantFormAndTheSpiritTimersAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<DateTime> moment;
  };
  const Case cases[] = {
      {"11/07/2018 14:05:09", DateTime::FromFields(2018, 11, 7, 14, 5, 9)},
      {"2018-11-07   14:05:09", DateTime::FromFields(2018, 11, 7, 14, 5, 9)},
      {"01/31/2020 00:00:00", DateTime::FromFields(2020, 1, 31, 0, 0, 0)},
      {"31/01/2020 00:00:00", std::nullopt},  // day first: month 31
      {"11/7/2018 14:05:09", std::nullopt},
      {"2018-11-07 14:05:09", std::nullopt},  // one blank, not three
      {"11/07/2018 14:05", std::nullopt},
      {"11/07/2018 14:05:09 PM", std::nullopt},
      {"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StoredMoment::Parse(c.text), c.moment);
  }
}

// Month, day, hour, minute and second are all single digits here, so each one's padding is tested.
TEST(StoredMomentTest, WritesMonthFirstWithLeadingZeros) {
  EXPECT_EQ(StoredMoment::Format(DateTime::FromFields(2019, 3, 7, 5, 9, 1)), "03/07/2019 05:09:01");
}
}  // namespace

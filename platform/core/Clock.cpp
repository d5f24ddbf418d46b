/*
 * Reads local time and the UTC offset from the system unless a value has been set for them. The
 * two overrides are independent, and UtcNow combines whichever values are in force.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <optional>

namespace {
std::optional<DateTime> g_set;
std::optional<int> g_offset;
}  // namespace

DateTime Clock::Now() {
  if (g_set) return *g_set;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0. Integer division cuts to whole milliseconds:
  // 987654321 ns adds 0.987 s.
  return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec)
      .AddSeconds(static_cast<double>(now.tv_nsec / 1000000) / 1000.0);
}

void Clock::Set(const DateTime& moment) { g_set = moment; }
void Clock::Advance(double seconds) {
  if (g_set) g_set = g_set->AddSeconds(seconds);
}
void Clock::Release() { g_set.reset(); }
bool Clock::IsSet() { return g_set.has_value(); }

int Clock::UtcOffsetSeconds() {
  if (g_offset) return *g_offset;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}
void Clock::SetUtcOffset(int seconds) { g_offset = seconds; }
void Clock::ReleaseUtcOffset() { g_offset.reset(); }
// With an offset of 3600, 13:00 local gives 12:00 UTC.
DateTime Clock::UtcNow() { return Now().AddSeconds(-UtcOffsetSeconds()); }

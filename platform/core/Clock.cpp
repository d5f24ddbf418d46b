#include "platform/core/Clock.h"

#include <ctime>
#include <optional>

namespace {
std::optional<DateTime> g_set;
}

DateTime Clock::Now() {
  if (g_set) return *g_set;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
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

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// The stored moments of the reward offers ("LoginSeeAdGetReward_Time",
// "7dayUIOpenTime", "SignLoopDate"). The platform has no culture, so they are
// written in one invariant pattern, month first as the invariant culture
// writes them; the spirit timer's pattern (three blanks) is read too, so a
// moment written the other way still counts.
class StoredMoment final {
 public:
  // How moments are written: 11/07/2018 14:05:09.
  static constexpr std::string_view kPattern = "MM/dd/yyyy HH:mm:ss";
  // Also read: the spirit timer's "yyyy-MM-dd   HH:mm:ss".
  static constexpr std::string_view kSpiritPattern = "yyyy-MM-dd   HH:mm:ss";

  static std::string Format(const DateTime& moment);
  // The moment a text holds in either pattern; nullopt for any other text.
  static std::optional<DateTime> Parse(std::string_view text);
  // The moment stored under key: nullopt when the key is empty or absent, and
  // when it holds something unreadable (said once per key and text).
  static std::optional<DateTime> Read(std::string_view key);
  // Stores the moment under key in kPattern.
  static void Write(std::string_view key, const DateTime& moment);
  // True when a stored moment lies less than an hour before now (fractional
  // hours: exactly one hour has passed is not "less"). A moment in the future
  // also counts as less than an hour ago. Absent or unreadable: false.
  static bool WithinTheHour(std::string_view key, const DateTime& now);
};

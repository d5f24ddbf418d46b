#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time to the second, with no time zone: the game stores
// and compares local moments only.
class DateTime {
 public:
  DateTime() = default;
  // From calendar fields; out-of-range fields are normalised (day 32 → next month).
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Seconds since 0001-01-01 00:00:00.
  static DateTime FromSeconds(std::int64_t seconds) { return DateTime(seconds); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((seconds_ / 3600) % 24); }
  int Minute() const { return static_cast<int>((seconds_ / 60) % 60); }
  int Second() const { return static_cast<int>(seconds_ % 60); }
  // 0 Sunday … 6 Saturday.
  int DayOfWeek() const;
  // 1 … 366.
  int DayOfYear() const;
  // Midnight of the same day.
  DateTime Date() const { return DateTime(seconds_ - seconds_ % 86400); }
  std::int64_t TotalSeconds() const { return seconds_; }

  DateTime AddSeconds(double s) const { return DateTime(seconds_ + static_cast<std::int64_t>(s)); }
  DateTime AddDays(int d) const { return DateTime(seconds_ + std::int64_t{d} * 86400); }
  // Whole seconds from other to this.
  std::int64_t SecondsSince(const DateTime& other) const { return seconds_ - other.seconds_; }

  // Formats with the tokens yyyy MM dd HH mm ss (others copied).
  std::string Format(std::string_view pattern) const;
  // Reads text written by Format with the same pattern; nullopt when it does not fit.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

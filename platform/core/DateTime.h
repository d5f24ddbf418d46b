#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time to the millisecond, with no time zone: the game
// stores and compares local moments only. The stored text forms carry whole
// seconds; the milliseconds let elapsed play time count a second's fraction.
class DateTime {
 public:
  DateTime() = default;
  // From calendar fields; out-of-range fields are normalised (day 32 → next month).
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Seconds since 0001-01-01 00:00:00.
  static DateTime FromSeconds(std::int64_t seconds) { return DateTime(seconds, 0); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((seconds_ / 3600) % 24); }
  int Minute() const { return static_cast<int>((seconds_ / 60) % 60); }
  int Second() const { return static_cast<int>(seconds_ % 60); }
  // 0 … 999.
  int Millisecond() const { return milliseconds_; }
  // 0 Sunday … 6 Saturday.
  int DayOfWeek() const;
  // 1 … 366.
  int DayOfYear() const;
  // Midnight of the same day.
  DateTime Date() const { return DateTime(seconds_ - seconds_ % 86400, 0); }
  // Whole seconds since 0001-01-01 00:00:00 (the milliseconds dropped).
  std::int64_t TotalSeconds() const { return seconds_; }

  // Later by s seconds, rounded to the millisecond.
  DateTime AddSeconds(double s) const;
  DateTime AddDays(int d) const { return DateTime(seconds_ + std::int64_t{d} * 86400, milliseconds_); }
  // Whole seconds from other to this (the exact difference, truncated).
  std::int64_t SecondsSince(const DateTime& other) const {
    return (TotalMilliseconds() - other.TotalMilliseconds()) / 1000;
  }
  // Seconds from other to this, with the fraction.
  double ElapsedSeconds(const DateTime& other) const {
    return static_cast<double>(TotalMilliseconds() - other.TotalMilliseconds()) / 1000.0;
  }

  // Formats with the tokens yyyy MM dd HH mm ss (others copied).
  std::string Format(std::string_view pattern) const;
  // Reads text written by Format with the same pattern; nullopt when it does not fit.
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

  auto operator<=>(const DateTime&) const = default;

 private:
  DateTime(std::int64_t seconds, int milliseconds) : seconds_(seconds), milliseconds_(milliseconds) {}
  std::int64_t TotalMilliseconds() const { return seconds_ * 1000 + milliseconds_; }
  // Declared in this order so that comparing compares the moments.
  std::int64_t seconds_ = 0;
  int milliseconds_ = 0;
};

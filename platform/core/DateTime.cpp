/*
 * Converts between calendar fields, a count of seconds from 0001-01-01, and text. FromFields turns
 * a date into days through DaysFromCivil; Year, Month and Day go back through CivilFromDays on
 * each call. Format and Parse walk a pattern with one token table, and Parse hands its checked
 * values to FromFields.
 */
#include "platform/core/DateTime.h"

#include <cctype>
#include <cmath>

namespace {
// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the year's end, and January and February
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  // Turns the month into days since 1 March: April is month 1, and (153 + 2) / 5 = 31.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 306: 0001-01-01 is day 0 after the shift below
}

struct Civil {
  int y, m, d;
};

Civil CivilFromDays(std::int64_t z) {
  z += 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Takes out the leap days before dividing by 365: day 1460, the leap day closing the fourth
  // year, gives 1459 / 365 = 3, not 4.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

const std::int64_t kEpochShift = DaysFromCivil(1, 1, 1);
}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  int y = year + (month - 1) / 12;
  int m = (month - 1) % 12 + 1;
  // Month 0 leaves m at 0 and becomes December of the year before; month 14 is already February of
  // the next year.
  if (m <= 0) {
    m += 12;
    --y;
  }
  std::int64_t days = DaysFromCivil(y, m, 1) - kEpochShift + (day - 1);
  return DateTime(days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second, 0);
}

DateTime DateTime::AddSeconds(double s) const {
  const std::int64_t total = TotalMilliseconds() + std::llround(s * 1000);
  // Floor division, so a moment moved back across a second keeps 0 to 999 milliseconds.
  std::int64_t seconds = total / 1000;
  std::int64_t milliseconds = total % 1000;
  // Only a total below zero gets here: -300 ms splits into 0 s and -300 ms, then becomes -1 s and
  // 700 ms.
  if (milliseconds < 0) {
    milliseconds += 1000;
    seconds -= 1;
  }
  return DateTime(seconds, static_cast<int>(milliseconds));
}

int DateTime::Year() const { return CivilFromDays(seconds_ / 86400 + kEpochShift).y; }
int DateTime::Month() const { return CivilFromDays(seconds_ / 86400 + kEpochShift).m; }
int DateTime::Day() const { return CivilFromDays(seconds_ / 86400 + kEpochShift).d; }
int DateTime::DayOfWeek() const { return static_cast<int>((seconds_ / 86400 + 1) % 7); }  // 0001-01-01 was a Monday
int DateTime::DayOfYear() const {
  return static_cast<int>(seconds_ / 86400 + kEpochShift - DaysFromCivil(Year(), 1, 1)) + 1;
}

namespace {
struct Token {
  std::string_view text;
  int width;
};
// The order must match the values arrays in Format and Parse, which share the index; case alone
// tells MM, the month, from mm, the minute.
constexpr Token kTokens[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

std::string Padded(int value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}
}  // namespace

std::string DateTime::Format(std::string_view pattern) const {
  const int values[] = {Year(), Month(), Day(), Hour(), Minute(), Second()};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    bool matched = false;
    for (int t = 0; t < 6 && !matched; ++t) {
      if (pattern.substr(i, kTokens[t].text.size()) == kTokens[t].text) {
        out += Padded(values[t], kTokens[t].width);
        i += kTokens[t].text.size();
        matched = true;
      }
    }
    if (!matched) out += pattern[i++];
  }
  return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
  // Fields the pattern lacks keep these values, so HH:mm alone gives a time on 0001-01-01.
  int values[] = {1, 1, 1, 0, 0, 0};
  std::size_t at = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    bool matched = false;
    for (int t = 0; t < 6 && !matched; ++t) {
      if (pattern.substr(i, kTokens[t].text.size()) != kTokens[t].text) continue;
      int v = 0, digits = 0;
      while (at < text.size() && digits < kTokens[t].width && std::isdigit(static_cast<unsigned char>(text[at]))) {
        v = v * 10 + (text[at++] - '0');
        ++digits;
      }
      if (digits != kTokens[t].width) return std::nullopt;
      values[t] = v;
      i += kTokens[t].text.size();
      matched = true;
    }
    if (!matched) {
      if (at >= text.size() || text[at] != pattern[i]) return std::nullopt;
      ++at;
      ++i;
    }
  }
  if (at != text.size()) return std::nullopt;
  // Checked here because FromFields would roll month 13 over into the next year. Time fields need
  // no lower bound, since digits alone cannot give a negative.
  if (values[1] < 1 || values[1] > 12 || values[2] < 1 || values[2] > 31 || values[3] > 23 || values[4] > 59 ||
      values[5] > 59)
    return std::nullopt;
  return FromFields(values[0], values[1], values[2], values[3], values[4], values[5]);
}

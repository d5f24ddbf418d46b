/*
 * Converts between a local date-time and the decimal text of a 64-bit tick count kept in UTC.
 * Encode takes the offset off before counting ticks; Decode adds it back once DecodeUtc has
 * accepted the text. Precision is the millisecond, and finer ticks are dropped on reading.
 */
#include "progression/BinaryDateTime.h"

#include <charconv>
#include <cstdint>

namespace {
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
// 9999-12-31 23:59:59.9999999, the last tick a date-time holds.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
}  // namespace

std::string BinaryDateTime::Encode(const DateTime& local, int utcOffsetSeconds) {
  // With an offset of 7200, local 12:00:00 is stored as 10:00:00.
  const DateTime utc = local.AddSeconds(-utcOffsetSeconds);
  const std::int64_t ticks = utc.TotalSeconds() * kTicksPerSecond + utc.Millisecond() * kTicksPerMillisecond;
  return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalBit));
}

std::optional<DateTime> BinaryDateTime::DecodeUtc(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end test is what rejects "12x";
  // a number too large for 64 bits fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Clearing the top two bits makes the result non-negative even for a negative stored value.
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTickMask);
  if (ticks > kMaxTicks) return std::nullopt;
  // 15,000,000 ticks give 1 second here, and the remaining 5,000,000 / 10,000 give 500
  // milliseconds.
  const std::int64_t milliseconds = (ticks % kTicksPerSecond) / kTicksPerMillisecond;
  return DateTime::FromSeconds(ticks / kTicksPerSecond).AddSeconds(static_cast<double>(milliseconds) / 1000.0);
}

std::optional<DateTime> BinaryDateTime::Decode(std::string_view text, int utcOffsetSeconds) {
  const std::optional<DateTime> utc = DecodeUtc(text);
  if (!utc) return std::nullopt;
  return utc->AddSeconds(utcOffsetSeconds);
}

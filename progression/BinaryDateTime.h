#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

// The stored text of the gift box's last opening: the decimal text of a
// signed 64-bit integer whose top bit marks a local time and whose low 62
// bits hold the moment as UTC in 100-nanosecond ticks since 0001-01-01. The
// top bit makes every stored local moment negative. Keeping UTC means the 24
// hours of the box are real hours across a daylight-saving change.
class BinaryDateTime final {
 public:
  // The text of a local moment at utcOffsetSeconds (local − UTC).
  static std::string Encode(const DateTime& local, int utcOffsetSeconds);
  // The moment as UTC; nullopt for text that is not such a value. The low 62
  // bits read as UTC whether or not the local bit is set.
  static std::optional<DateTime> DecodeUtc(std::string_view text);
  // The local moment at utcOffsetSeconds.
  static std::optional<DateTime> Decode(std::string_view text, int utcOffsetSeconds);
};

#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

// The text forms of saved player data: the integer list of twenty entries,
// the owned-skin text and the "#" date stamp.
class SavedDataCodec final {
 public:
  static constexpr int kListLength = 20;
  using IntList = std::array<int, kListLength>;
  // The stored form of twenty zeros.
  static constexpr std::string_view kZeroList = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  // The owned-skin text of a new player: only skin 0 is owned.
  static constexpr std::string_view kNewPlayerSkins = "10000000000000000000";

  // Every entry's decimal text in index order, "," between them.
  static std::string JoinList(const IntList& values);
  // Fills values when text splits at "," into exactly twenty integers (TextParse::ParseStoredInt). Otherwise
  // values stay as they were, problem (if given) says why, and the result is false.
  static bool ParseList(std::string_view text, IntList& values, std::string* problem = nullptr);
  // Splits at every separator, keeping empty parts ("" gives one empty part).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
  // year#month#day#minute#second, no leading zeros and no hour (2019#3#7#5#9).
  static std::string DateStamp(const DateTime& moment);
};

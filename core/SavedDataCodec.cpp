/*
 * Converts saved player data to text and back. JoinList writes the fixed-length integer list,
 * ParseList reads it by way of Split and the strict stored-number grammar, and DateStamp is
 * write-only.
 */
#include "core/SavedDataCodec.h"

#include "core/TextParse.h"

std::string SavedDataCodec::JoinList(const IntList& values) {
  std::string text;
  for (int k = 0; k < kListLength; ++k) {
    if (k) text += ',';
    text += std::to_string(values[k]);
  }
  return text;
}

bool SavedDataCodec::ParseList(std::string_view text, IntList& values, std::string* problem) {
  const auto parts = Split(text, ',');
  if (static_cast<int>(parts.size()) != kListLength) {
    if (problem) *problem = std::to_string(parts.size()) + " parts instead of " + std::to_string(kListLength);
    return false;
  }
  // Numbers go into a local list first, so a bad entry halfway through leaves the caller's values
  // untouched.
  IntList parsed{};
  for (int k = 0; k < kListLength; ++k) {
    if (!TextParse::ParseStoredInt(parts[k], parsed[k])) {
      if (problem) *problem = "part " + std::to_string(k) + " \"" + std::string(parts[k]) + "\" is not an integer";
      return false;
    }
  }
  values = parsed;
  return true;
}

std::vector<std::string_view> SavedDataCodec::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // Without a further separator the rest is the last part: "1,,2" gives "1", "" and "2". Parts
    // are views into text and must not outlive its characters.
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string SavedDataCodec::DateStamp(const DateTime& moment) {
  return std::to_string(moment.Year()) + "#" + std::to_string(moment.Month()) + "#" + std::to_string(moment.Day()) +
         "#" + std::to_string(moment.Minute()) + "#" + std::to_string(moment.Second());
}

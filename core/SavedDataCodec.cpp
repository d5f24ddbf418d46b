#include "core/SavedDataCodec.h"

#include <charconv>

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
  IntList parsed{};
  for (int k = 0; k < kListLength; ++k) {
    if (!ParseInt(parts[k], parsed[k])) {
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
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool SavedDataCodec::ParseInt(std::string_view text, int& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes a "-" but not a "+"; "+-5" is no number.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return false;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

std::string SavedDataCodec::DateStamp(const DateTime& moment) {
  return std::to_string(moment.Year()) + "#" + std::to_string(moment.Month()) + "#" + std::to_string(moment.Day()) +
         "#" + std::to_string(moment.Minute()) + "#" + std::to_string(moment.Second());
}

/*
 * Reads one network's settings out of a comma-separated table that holds the rows of several
 * networks. Parse asks Value for each setting by name, and Value scans the table from the top each
 * time, so row order matters only between duplicates. The text is then checked against the range
 * of its setting. The first problem found is kept, and any problem makes Parse return nothing.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {
// Carriage returns are cut at the back only, where a line ending in "\r\n" leaves one after the
// split at '\n'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The two cells of a row; false for a row of another shape.
bool Cells(std::string_view line, std::string_view& name, std::string_view& value) {
  // Exactly one comma is accepted, so a value can't contain one: a row such as "a.b,1,2" is
  // skipped as if it were absent.
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) return false;
  name = Trim(line.substr(0, comma));
  value = Trim(line.substr(comma + 1));
  return true;
}

// The whole text must be a number: "5s" and an empty text fail. NaN needs the isfinite test
// because it passes both range comparisons. A refused value leaves out untouched.
bool ReadFloat(std::string_view text, float lo, float hi, float& out) {
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ReadInt(std::string_view text, int lo, int hi, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

std::optional<std::string> AdNetworkSettings::Value(std::string_view table, std::string_view network,
                                                    std::string_view setting) {
  bool header = true;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    // Without a final newline the last line is the rest of the table; it is still read, and the
    // table becomes empty to end the loop.
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (std::exchange(header, false)) continue;
    std::string_view name, value;
    // The length test comes first so that the index of the dot is in range. For network "abc" and
    // setting "enabled" the name must have 3 + 1 + 7 = 11 characters. The first matching row wins.
    if (Cells(line, name, value) && name.size() == network.size() + 1 + setting.size() &&
        name.substr(0, network.size()) == network && name[network.size()] == '.' &&
        name.substr(network.size() + 1) == setting)
      return std::string(value);
  }
  return std::nullopt;
}

// The problem string must come in empty: text already in it is kept and makes the result empty.
std::optional<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view table, std::string_view network,
                                                          std::string& problem) {
  AdNetworkSettings s;
  s.name = std::string(network);
  auto text = [&](const char* key, std::string& out) {
    const auto v = Value(table, network, key);
    if (!v || v->empty()) {
      if (problem.empty()) problem = std::string("no ") + key;
      return;
    }
    out = *v;
  };
  auto number = [&](const char* key, auto reader) {
    const auto v = Value(table, network, key);
    if (!v) {
      if (problem.empty()) problem = std::string("no ") + key;
    } else if (!reader(*v) && problem.empty()) {
      problem = std::string(key) + " \"" + *v + "\" is not a valid value";
    }
  };
  auto flag = [&](const char* key, bool& out) {
    number(key, [&](const std::string& v) {
      int i = 0;
      if (!ReadInt(v, 0, 1, i)) return false;
      out = i == 1;
      return true;
    });
  };
  int enabled = 0;
  number("enabled", [&](const std::string& v) { return ReadInt(v, 0, 1, enabled); });
  // Checked before the other settings, so a network switched off on purpose reports that and not a
  // later missing row.
  if (problem.empty() && enabled == 0) problem = "switched off";
  text("banner_unit", s.bannerUnit);
  text("interstitial_unit", s.interstitialUnit);
  text("rewarded_unit", s.rewardedUnit);
  number("load_seconds", [&](const std::string& v) { return ReadFloat(v, 0, 60, s.loadSeconds); });
  number("fill_rate", [&](const std::string& v) { return ReadFloat(v, 0, 1, s.fillRate); });
  number("fail_loads", [&](const std::string& v) { return ReadInt(v, 0, 1000, s.failLoads); });
  number("fail_shows", [&](const std::string& v) { return ReadInt(v, 0, 1000, s.failShows); });
  flag("duplicate_reward", s.duplicateReward);
  flag("late_reward", s.lateReward);
  number("video_seconds", [&](const std::string& v) { return ReadFloat(v, 0, 120, s.videoSeconds); });
  number("interstitial_seconds", [&](const std::string& v) { return ReadFloat(v, 0, 120, s.interstitialSeconds); });
  if (!problem.empty()) return std::nullopt;
  return s;
}

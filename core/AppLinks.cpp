/*
 * Looks up named settings in one CSV table and hands out a value only if it passes a character
 * check. Each getter goes through Setting, which reads the table shared by the whole process,
 * loaded at the first lookup and kept until Reset. Results are copies, so they outlive a Reset.
 */
#include "core/AppLinks.h"

#include <memory>

#include "core/CSV.h"
#include "services/Debug.h"

namespace {
std::unique_ptr<CSV>& Table() {
  static std::unique_ptr<CSV> table;
  return table;
}

// A missing file is logged by the loader and stays loaded empty, so every setting then reads as missing.
const CSV& Loaded() {
  if (!Table()) {
    Table() = std::make_unique<CSV>();
    // The result is ignored on purpose: the table object already exists, so a failed load is not
    // tried again before Reset.
    Table()->loadFileFromResources(AppLinks::kFile);
  }
  return *Table();
}

bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool AppLinks::IsAddress(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("https://"))
    rest = text.substr(8);
  else if (text.starts_with("http://"))
    rest = text.substr(7);
  else
    return false;
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  for (char c : host)
    if (!Letter(c) && !Digit(c) && c != '.' && c != '-' && c != ':') return false;
  // The cast keeps bytes above 0x7f from comparing as negative, and so as blanks, where char is
  // signed.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == 0x7f)
      return false;
  return true;
}

bool AppLinks::IsPackageId(std::string_view text) {
  int words = 0;
  std::size_t start = 0;
  // The "<=" gives a trailing dot one more round: "com." reaches start 4 with an empty word and is
  // refused, as is empty text.
  while (start <= text.size()) {
    const std::size_t dot = text.find('.', start);
    const std::string_view word = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (word.empty() || !Letter(word.front())) return false;
    for (char c : word)
      if (!Letter(c) && !Digit(c) && c != '_') return false;
    ++words;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return words >= 2;
}

std::optional<std::string> AppLinks::Setting(std::string_view name, bool (*valid)(std::string_view)) {
  const CSV& table = Loaded();
  // The first row of that name decides, even when its value is invalid; a later duplicate is not
  // consulted.
  for (int row = 1; row <= table.length; ++row) {
    if (table.getString(row, 0) != name) continue;
    const std::string value = table.getString(row, "value");
    if (valid(value)) return value;
    Debug::LogWarningOnce(table.onceKey("AppLinks.bad:" + std::string(name)),
                          "AppLinks: " + table.where(row, "value") + " \"" + value + "\" is not a valid " +
                              std::string(name) + "; its button does nothing");
    return std::nullopt;
  }
  Debug::LogWarningOnce(
      table.onceKey("AppLinks.missing:" + std::string(name)),
      "AppLinks: " + table.where() + " has no row " + std::string(name) + "; its button does nothing");
  return std::nullopt;
}

std::optional<std::string> AppLinks::PackageId() { return Setting("PackageId", &IsPackageId); }

std::optional<std::string> AppLinks::StorePage() {
  auto prefix = Setting("StorePrefix", &IsAddress);
  // Looked up before either result is tested, so one call reports both settings when both are bad.
  auto id = PackageId();
  if (!prefix || !id) return std::nullopt;
  // Nothing is put between the two, so the prefix must carry its own ending, such as "/" or "=".
  return *prefix + *id;
}

std::optional<std::string> AppLinks::MoreApps() { return Setting("MoreApps", &IsAddress); }

std::optional<std::string> AppLinks::Privacy() { return Setting("Privacy", &IsAddress); }

void AppLinks::Reset() { Table().reset(); }

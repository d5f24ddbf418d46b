/*
 * Loads one language column of a CSV table into a key-to-text map and answers lookups from it. The
 * column follows from the system locale. Loading is lazy: Find, GetCurrentLanguage and TextOr call
 * LoadLocalization while the map is unset. The GetString overloads copy the found text before
 * replacing markers, so the stored text stays unchanged.
 */
#include "services/LanguageLocalizationManager.h"

#include <array>
#include <cctype>
#include <vector>

#include "core/BaseLoader.h"
#include "core/CellQuote.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CsvLineSplitter.h"
#include "services/Debug.h"

namespace {
// Indexed by currentLanguage, so the order must match the numbers LanguageIndexFor returns.
constexpr std::array<const char*, 9> kLanguageNames = {
    "English", "German", "Italian", "Spanish", "Portuguese", "Japanese", "Chinese (simplified)", "French", "Russian"};
constexpr std::size_t kShortRowsNamed = 5;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsLanguage(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

// Keeps the lower-cased part before the first separator: "pt_BR.UTF-8" gives "pt", and a name
// without a separator is taken whole.
std::string LanguageOf(std::string_view locale) {
  std::size_t end = 0;
  while (end < locale.size() && !EndsLanguage(locale[end])) ++end;
  return Lower(locale.substr(0, end));
}

// Script and region subtags after the language ("zh_CN.UTF-8" -> {"cn"}), up
// to the encoding or modifier.
std::vector<std::string> SubtagsOf(std::string_view locale) {
  std::vector<std::string> tags;
  std::size_t i = 0;
  while (i < locale.size() && !EndsLanguage(locale[i])) ++i;
  while (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
    const std::size_t start = ++i;
    while (i < locale.size() && !EndsLanguage(locale[i])) ++i;
    tags.push_back(Lower(locale.substr(start, i - start)));
  }
  return tags;
}

// Only simplified Chinese has its own column: the script decides when given,
// else the region; a bare "zh" cannot tell and keeps the default.
int ChineseIndex(std::string_view locale) {
  const auto tags = SubtagsOf(locale);
  // The script is looked for in all tags before any region counts, so "zh_Hant_CN" gives 0
  // although its region alone would give 6.
  for (const auto& t : tags) {
    if (t == "hans") return 6;
    if (t == "hant") return 0;
  }
  for (const auto& t : tags)
    if (t == "cn" || t == "sg") return 6;
  return 0;
}

}  // namespace

void LanguageLocalizationManager::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that itself contains the marker
  // cannot loop forever. The marker must not be empty, since an empty one matches at every
  // position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string LanguageLocalizationManager::TextOr(std::string_view key, std::string_view fallback, std::string_view XXX) {
  LanguageLocalizationManager* texts =
      Resources::HasTemplate(TypeName<LanguageLocalizationManager>()) ? GetInstance() : nullptr;
  if (texts) {
    if (!texts->localization) texts->LoadLocalization();
    // Checking first lets an absent key reach the fallback without the warning Find would log. An
    // empty XXX selects the one-argument GetString, which also turns << and >> into colour tags.
    if (texts->localization->contains(std::string(key)))
      return XXX.empty() ? texts->GetString(key) : texts->GetString(key, XXX);
  }
  std::string text(fallback);
  if (!XXX.empty()) ReplaceAll(text, "XXX", XXX);
  return text;
}

void LanguageLocalizationManager::RegisterTemplate() {
  Resources::RegisterTemplate(TypeName<LanguageLocalizationManager>(),
                              [](GameObject& root) { root.AddComponent<LanguageLocalizationManager>(); });
}

int LanguageLocalizationManager::LanguageIndexFor(std::string_view locale) {
  const std::string lang = LanguageOf(locale);
  if (lang == "de") return 1;
  if (lang == "it") return 2;
  if (lang == "es") return 3;
  if (lang == "pt") return 4;
  if (lang == "ja") return 5;
  if (lang == "zh") return ChineseIndex(locale);
  if (lang == "fr") return 7;
  if (lang == "ru") return 8;
  return 0;
}

std::string LanguageLocalizationManager::SystemLocale() {
  const std::string& language = Application::systemLanguage();
  const std::string& locale = Application::systemLocale();
  // The fuller locale counts only when it names the same language: "zh_CN" beside "zh" keeps the
  // region ChineseIndex needs, while "en_US" beside "de" yields "de".
  if (!locale.empty() && LanguageOf(locale) == LanguageOf(language)) return locale;
  return language;
}

void LanguageLocalizationManager::LoadLocalization() {
  // Set before anything can fail: callers dereference the map right after this call, and an empty
  // one keeps later lookups from searching for a missing table again.
  localization.emplace();
  // Part of the once-key in Find, so a missing key is warned about once per load.
  load_ = Debug::NewOnceScope();
  currentLanguage = LanguageIndexFor(SystemLocale());
  PlayerPrefs::SetInt("currentLanguage", currentLanguage);

  const auto path = Resources::Locate(kTableResource);
  const auto table = path ? Resources::LoadText(kTableResource) : std::nullopt;
  if (!table) {
    Debug::LogError(std::string("[LanguageLocalizationManager] ") + kTableResource + " " +
                    (path ? "cannot be read" : "is missing: " + BaseLoader::SearchedFor({kTableResource})) +
                    "; every text shows \"" + kNotFound + "\"");
    return;
  }
  const std::string file = path->string();

  // Column 0 holds the key, so English, index 0, is column 1 and Russian, index 8, is column 9.
  const std::size_t column = static_cast<std::size_t>(currentLanguage) + 1;
  std::vector<std::string> shortRows;
  std::size_t lineNo = 0;
  std::string_view rest(*table);
  while (!rest.empty()) {
    const std::string_view line = CsvLineSplitter::TakeLine(rest);
    ++lineNo;
    // Skipped only after counting, so reported line numbers match the file. Split would return no
    // cells here, and cells[0] below needs one.
    if (line.empty()) continue;

    auto cells = CsvLineSplitter::Split(line);
    // A row without the chosen column shows its English text rather than
    // nothing; a row without any text stays out, so lookups report it missing.
    if (cells.size() <= column) {
      // Recorded before the check for a lone key, so the warning's count includes rows that are
      // left out altogether.
      shortRows.push_back(CellQuote::Of(cells[0]) + " (line " + std::to_string(lineNo) + ")");
      if (cells.size() < 2) continue;
    }
    std::string& text = cells.size() > column ? cells[column] : cells[1];
    if (!localization->emplace(cells[0], std::move(text)).second)
      Debug::LogWarning("[LanguageLocalizationManager] " + file + " line " + std::to_string(lineNo) + ": key " +
                        CellQuote::Of(cells[0]) + " given again; the first text is kept");
  }

  if (!shortRows.empty()) {
    std::string named;
    // With seven short rows, five are named and "..." follows, while the count still says 7.
    for (std::size_t i = 0; i < shortRows.size() && i < kShortRowsNamed; ++i) named += (i ? ", " : "") + shortRows[i];
    if (shortRows.size() > kShortRowsNamed) named += ", ...";
    Debug::LogWarning("[LanguageLocalizationManager] " + file + ": " + std::to_string(shortRows.size()) +
                      " row(s) have no " + kLanguageNames[currentLanguage] +
                      " text, English is shown instead: " + named);
  }
  Debug::Log("[LanguageLocalizationManager] " + std::to_string(localization->size()) + " texts loaded in " +
             kLanguageNames[currentLanguage]);
}

// The pointer leads into the map, which LoadLocalization replaces, so it must not be kept across a
// reload.
const std::string* LanguageLocalizationManager::Find(std::string_view key) {
  if (!localization) LoadLocalization();
  auto it = localization->find(std::string(key));
  if (it != localization->end()) return &it->second;
  Debug::LogWarningOnce(Debug::OnceKey("LanguageLocalizationManager.missing:" + std::string(key), load_),
                        "[LanguageLocalizationManager] no text for key " + CellQuote::Of(key));
  return nullptr;
}

std::string LanguageLocalizationManager::GetString(std::string_view key) {
  const std::string* found = Find(key);
  if (!found) return kNotFound;
  std::string text = *found;
  ReplaceAll(text, "<<", "<color=#ffffffff>");
  ReplaceAll(text, ">>", "</color>");
  return text;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX) {
  const std::string* found = Find(key);
  if (!found) return kNotFound;
  std::string text = *found;
  ReplaceAll(text, "XXX", XXX);
  return text;
}

std::string LanguageLocalizationManager::GetString(std::string_view key, std::string_view XXX, std::string_view YYY) {
  const std::string* found = Find(key);
  if (!found) return kNotFound;
  std::string text = *found;
  ReplaceAll(text, "XXX", XXX);
  // Works on the result of the first pass, so a "YYY" inside the XXX argument is replaced as well.
  ReplaceAll(text, "YYY", YYY);
  return text;
}

int LanguageLocalizationManager::GetCurrentLanguage() {
  // The load sets currentLanguage, so it has to run before the value is read.
  if (!localization) LoadLocalization();
  return currentLanguage;
}

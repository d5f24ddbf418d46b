#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/SceneGlobalObject.h"

// Every player-facing text of the game, looked up by key in the packaged
// table "Localization.csv" (key, then one column per language). The table
// loads on the first lookup and the language is fixed from then on: a change
// of the device language shows at the next start.
class LanguageLocalizationManager : public SceneGlobalObject<LanguageLocalizationManager> {
 public:
  // Registers the object template "LanguageLocalizationManager" that GetInstance builds from.
  static void RegisterTemplate();

  // The text for key with "<<" / ">>" expanded to white colour markup; "String not found!" when missing.
  std::string GetString(std::string_view key);
  // The text for key with every "XXX" replaced (no markup expansion).
  std::string GetString(std::string_view key, std::string_view XXX);
  // The text for key with every "XXX" and then every "YYY" replaced (no markup expansion).
  std::string GetString(std::string_view key, std::string_view XXX, std::string_view YYY);
  // The text for key, every "XXX" replaced when XXX is given (then without markup expansion);
  // `fallback`, its "XXX" replaced too, when the game runs without the table (a scene built on its
  // own) or the table has no such key, so a label never shows the lookup failure.
  static std::string TextOr(std::string_view key, std::string_view fallback, std::string_view XXX = {});
  // Replaces every `from` in text by `to`.
  static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

  // The language index of the loaded table (loads it first, so it never answers before the language is known).
  int GetCurrentLanguage();
  // (Re)loads the table in the system language and stores the index under "currentLanguage".
  void LoadLocalization();

  // Language index for a system locale such as "de", "pt_BR.UTF-8", "zh-Hans" or "zh_TW".
  static int LanguageIndexFor(std::string_view locale);
  // The locale to choose from: the full system locale when it agrees with the system language.
  static std::string SystemLocale();

  static constexpr const char* kTableResource = "Localization.csv";
  static constexpr const char* kNotFound = "String not found!";

  std::optional<std::unordered_map<std::string, std::string>> localization;
  int currentLanguage = 0;

 private:
  const std::string* Find(std::string_view key);
  // Which load of the table the once-keys of missing texts belong to: a reload reports them again.
  std::uint64_t load_ = 0;
};

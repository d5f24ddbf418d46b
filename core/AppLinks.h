#pragma once
#include <optional>
#include <string>
#include <string_view>

// The web addresses the menus open, read from the packaged settings table
// "app_links.csv" (rows "StorePrefix", "PackageId", "MoreApps", "Privacy",
// column "value"): a maker who moves store or policy page changes the table,
// not the code. An address must be an http or https address without blanks;
// the package identifier dotted words of letters, digits and "_". A missing
// or malformed setting gives nothing, logged once, and the button that asked
// does nothing else.
class AppLinks final {
 public:
  static constexpr const char* kFile = "app_links.csv";

  // This game's page in the app store: the store prefix followed by the package identifier.
  static std::optional<std::string> StorePage();
  // The store's page of the maker's other games.
  static std::optional<std::string> MoreApps();
  // The privacy policy.
  static std::optional<std::string> Privacy();
  // The package identifier of the game as the store knows it.
  static std::optional<std::string> PackageId();

  // Whether text is an address the game will open / a package identifier.
  static bool IsAddress(std::string_view text);
  static bool IsPackageId(std::string_view text);

  // Forgets the loaded table, which loads again at the next lookup (tests).
  static void Reset();

 private:
  static std::optional<std::string> Setting(std::string_view name, bool (*valid)(std::string_view));
};

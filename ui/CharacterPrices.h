#pragma once
#include <array>
#include <optional>

#include "ui/ChStore.h"

class CSV;

// The character store's price table "characters.csv": one row per character
// with its number ("character", 0 to 6, each once) and its price in coins
// ("price", 0 or more). The store's content puts the prices on the buttons.
class CharacterPrices final {
 public:
  using Prices = std::array<int, ChStore::kCharacters>;
  static constexpr const char* kTable = "characters.csv";

  // The packaged table's prices; none, with a log line, when it is missing or does not parse.
  static std::optional<Prices> Load();
  // The prices of a loaded table; none, with a log line saying what is wrong, unless every
  // character has exactly one row with a price.
  static std::optional<Prices> Parse(const CSV& table);
};

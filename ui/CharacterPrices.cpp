/*
 * Turns the packaged price table into an array indexed by character, all or nothing: the first
 * problem found is logged and no prices are returned. Load reads the table and hands it to Parse,
 * which checks columns and row count before it looks at any row.
 */
#include "ui/CharacterPrices.h"

#include <string>

#include "core/CSV.h"
#include "core/FormatException.h"
#include "services/Debug.h"

namespace {
std::optional<CharacterPrices::Prices> Refuse(const CSV& table, const std::string& problem) {
  Debug::LogWarning("CharacterPrices: " + table.where() + " " + problem +
                    "; every character but the free one stays locked");
  return std::nullopt;
}
}  // namespace

std::optional<CharacterPrices::Prices> CharacterPrices::Load() {
  CSV table;
  if (!table.loadFileFromResources(kTable)) return Refuse(table, "could not be read");
  return Parse(table);
}

std::optional<CharacterPrices::Prices> CharacterPrices::Parse(const CSV& table) {
  for (const char* column : {"character", "price"})
    if (table.getcol(column) < 0) return Refuse(table, std::string("has no column \"") + column + "\"");
  if (table.length != ChStore::kCharacters)
    return Refuse(table, "has " + std::to_string(table.length) + " rows, not one per character (" +
                             std::to_string(ChStore::kCharacters) + ")");
  Prices prices;
  // -1 marks a character without a row so far. Prices are 0 or more, so a slot that is no longer
  // negative reveals a duplicate row, even for a price of 0.
  prices.fill(-1);
  // Rows are numbered from 1, so the last one is table.length itself.
  for (int row = 1; row <= table.length; ++row) {
    int character = 0, price = 0;
    try {
      character = table.getInt(row, "character");
      price = table.getInt(row, "price");
    } catch (const FormatException& e) {
      return Refuse(table, "row " + std::to_string(row) + ": " + e.what());
    }
    if (character < 0 || character >= ChStore::kCharacters)
      return Refuse(table, "row " + std::to_string(row) + " names character " + std::to_string(character));
    if (price < 0) return Refuse(table, "row " + std::to_string(row) + " has the price " + std::to_string(price));
    auto& slot = prices[static_cast<std::size_t>(character)];
    if (slot >= 0) return Refuse(table, "has two rows for character " + std::to_string(character));
    slot = price;
  }
  // No slot can still be -1 here: there are as many rows as characters, each in range and none
  // repeated.
  return prices;
}

#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "progression/GiftItemType.h"

class CSV;

// A bundle of rewards: each kind with its amount, in the order the table's
// columns are read. The gift shop and the login calendar share it.
class GiftItem {
 public:
  // One reward kind and the table column it is read from.
  struct Column {
    GiftItemType type;
    std::string_view name;
  };
  // The reward columns, in the order they are read.
  static constexpr std::array<Column, 8> kColumns{{{GiftItemType::Removead, "noad"},
                                                   {GiftItemType::Coin, "coin"},
                                                   {GiftItemType::Crown, "crown"},
                                                   {GiftItemType::Spirit, "spirit"},
                                                   {GiftItemType::Revive, "revive"},
                                                   {GiftItemType::InfiniteSpirit, "infiniteSpirit"},
                                                   {GiftItemType::InfiniteRevive, "infiniteRevive"},
                                                   {GiftItemType::Skin, "skin"}}};

  // Kind → amount, in column order.
  std::vector<std::pair<GiftItemType, int>> _typecounts;
  // The row's "time"; no rule reads it.
  int _Times = 0;

  // Adds every non-zero reward column of row i of config to item. A cell that
  // is not a number throws FormatException, as the table's typed reads do.
  static void loadItemData(int i, GiftItem& item, const CSV& config);
};

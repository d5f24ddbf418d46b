#pragma once

// The kinds of reward a gift row, a calendar day or a purchase grants. The
// values are part of the tables' meaning and never change.
enum class GiftItemType : int {
  invalide = 0,
  Removead = 1,
  Coin = 2,
  Crown = 3,
  Spirit = 4,
  Revive = 5,
  InfiniteSpirit = 6,
  InfiniteRevive = 7,
  Skin = 8,
};

#pragma once

// What a gift row costs: an advertisement offer (seead > 0) and prices in
// coins, crowns and spirit. A new price costs nothing.
struct GiftShopMoney {
  int seead = 0;
  int usecoin = 0;
  int usecrown = 0;
  int usespirit = 0;
};

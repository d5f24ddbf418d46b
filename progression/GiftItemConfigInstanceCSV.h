#pragma once
#include "progression/GiftItem.h"
#include "progression/GiftShopMoney.h"

// One row of the gift table.
struct GiftItemConfigInstanceCSV {
  // Row id; also the index of its purchase count in Base::shopDatas.
  int nID = 0;
  // The shop page the row is listed on (4: never listed in the shop).
  int nType = 0;
  GiftItem item;
  // Purchases allowed; 0 or less is no limit.
  int limit = 0;
  // The "daycount" column; no rule reads it.
  int dayLimit = 0;
  GiftShopMoney money;
  // Index of the cell's background picture in UI::UIIMGS (0: none).
  int img = 0;
  // Rows of version 120 and below are never listed.
  int version = 0;
};

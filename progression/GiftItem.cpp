/*
 * Turns one table row into rewards, appending to what the item already holds and keeping negative
 * amounts for the caller to judge.
 */
#include "progression/GiftItem.h"

#include "core/CSV.h"

void GiftItem::loadItemData(int i, GiftItem& item, const CSV& config) {
  for (const Column& column : kColumns) {
    const int amount = config.getInt(i, column.name);
    if (amount != 0) item._typecounts.emplace_back(column.type, amount);
  }
}

/*
 * Assembles one type's cells by copying its counts, the shared labels and its icon into a record
 * the caller owns.
 */
#include "progression/BuyConfig.h"

BuyConfigInstance BuyConfig::GetConfig(int type) const {
  const std::vector<int>* counts = type == 0 ? &TCounts_0 : type == 1 ? &TCounts_1 : type == 2 ? &TCounts_2 : nullptr;
  if (!counts) return {};
  BuyConfigInstance config;
  config.counts = *counts;
  config.texts = TTexts;
  // A type past the end of the icon list keeps a null sprite.
  if (type < static_cast<int>(TSprites.size())) config.sprite = TSprites[static_cast<std::size_t>(type)];
  config.len = static_cast<int>(counts->size());
  return config;
}

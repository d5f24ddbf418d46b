#pragma once
#include "core/SingletonManager.h"

// The game scene's UI controller. For now only the currency-label refresh
// that saved-data changes call; the panels and labels join it later.
class UI : public SingletonManager<UI> {
 public:
  // Refreshes the spirit and revive-token labels.
  void updateDataCurrency();
};

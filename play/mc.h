#pragma once
#include <string_view>

#include "core/SingletonManager.h"

// The ball controller. For now only what the saved data needs: the pending
// reward stage and the currency setter through which every currency change
// is stored.
class mc : public SingletonManager<mc> {
 public:
  // -1 when no reward stage is pending, else the "RewardSet.csv" row to play.
  static inline int nextRewards = -1;

  // Sets one currency or flag of Base by name and stores it at once; a
  // negative value or an unknown name changes and stores nothing. Class-wide,
  // so a scene without a ball can still pay out.
  static void setPrefs(std::string_view name, int value);
};

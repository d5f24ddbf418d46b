#pragma once
#include <memory>
#include <string>
#include <vector>

class Sprite;

// One type's resource-panel cells as BuyConfig::GetConfig hands them out:
// the amount and button label of each cell position and the type's icon.
struct BuyConfigInstance {
  std::vector<int> counts;
  std::vector<std::string> texts;
  std::shared_ptr<Sprite> sprite;
  // Number of counts.
  int len = 0;
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "progression/BuyConfigInstance.h"

class Sprite;

// The resource panel's offers, set in the scene: the amounts of the cells
// for each type, the button labels of the cell positions (shared by the
// types) and each type's icon.
class BuyConfig : public ComponentOf<BuyConfig> {
 public:
  std::vector<int> TCounts_0;
  std::vector<int> TCounts_1;
  std::vector<int> TCounts_2;
  std::vector<std::string> TTexts;
  // By type: spirit, coins, revive tokens.
  std::vector<std::shared_ptr<Sprite>> TSprites;

  // The cells of type 0, 1 or 2; an empty record for any other type.
  BuyConfigInstance GetConfig(int type) const;
};

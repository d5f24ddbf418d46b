#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Sprite;

// One cell of the resource panel: an amount of spirit, coins or revive
// tokens that its button hands over. Its children "text" (the button, with
// its label), "count" and "icon" show the offer.
class initBuyCellItem : public ComponentOf<initBuyCellItem> {
 public:
  enum BuyType : int { Tili = 0, Coin = 1, Revive = 2 };

  // Amount granted and what it is.
  int _Count = 0;
  BuyType _bt = Tili;
  // The panel, whose TiliAddChild closes after a grant.
  Ref<GameObject> shop;

  initBuyCellItem();
  void DeclareReferences(References& refs) override;

  // Fills the cell and binds its button to buy.
  void setValue(BuyType bT, int TiliCount, const std::string& buyText, std::shared_ptr<Sprite> sprite);
  // Grants the amount (nothing is charged), closes the panel and plays the diamond sound.
  void buy();
  void closeShop();
};

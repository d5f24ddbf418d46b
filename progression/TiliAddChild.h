#pragma once
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progression/initBuyCellItem.h"

class RectTransform;

// The resource panel (a second box of the UI): three free offers of one
// type, spirit, coins or revive tokens, built from the BuyConfig on the same
// object. Its child "title" names the type; the cells go into the first
// child of its second child.
class TiliAddChild : public ComponentOf<TiliAddChild> {
 public:
  // Title of each type, by initBuyCellItem::BuyType: spirit, coins, revive tokens.
  static constexpr std::array<const char*, 3> Titiles{"体力", "金币", "复活币"};
  // Cells per list: the panel always shows three, whatever the configuration holds.
  static constexpr int kCells = 3;

  // Template of one cell.
  Ref<GameObject> ItemCell;
  // The last cell made, and whether the list still waits for its height.
  Ref<GameObject> copyLast;
  bool isChange = false;

  TiliAddChild();
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Opens the panel on one type's offers; a type without them logs once and opens nothing.
  void ShowType(int type);
  // Closes the panel, back to the in-game layer during a round.
  void Close();

 private:
  void ShowTili() { ShowType(initBuyCellItem::Tili); }
  void ShowCoin() { ShowType(initBuyCellItem::Coin); }
  void ShowRevive() { ShowType(initBuyCellItem::Revive); }
  RectTransform* Container() const;
  bool InitAddInfo(int type);
};

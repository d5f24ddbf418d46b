#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progression/GiftItemConfigInstanceCSV.h"

class CSV;

// The gift table of the scene, read once on first use, and the template of
// one item cell. A row outside the table's form (a negative amount or price,
// a skin that does not exist, a limited row whose purchases cannot be
// counted, a cell that is not a number, no reward at all) is left out with a
// log line naming it; a table that does not parse leaves the shop empty.
class GiftShopConfig : public ComponentOf<GiftShopConfig> {
 public:
  // The scene's instance, set when it is created.
  static inline Ref<GiftShopConfig> _instance;
  // The gift table's text, and where it came from (for messages).
  std::string text;
  std::string textName = "the gift table";
  // The item cell template.
  Ref<GameObject> _T1_Item;
  // The rows that passed, in table order; absent until loaded.
  std::optional<std::vector<GiftItemConfigInstanceCSV>> _Gifts;

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // The scene's instance with its table loaded; null when the scene has none.
  static GiftShopConfig* instance();
  // Reads the table into _Gifts (replacing what was there).
  void LoadConfig();
  // The row with that id, or null.
  const GiftItemConfigInstanceCSV* Find(int nID) const;

  // Skins a skin row may grant (its amount is the skin id + 1).
  static constexpr int kSkins = 20;
  // Ids a limited row may have: the entries of Base::shopDatas.
  static constexpr int kCountedIds = 20;

 private:
  // The row's problem, or nothing when it may be sold.
  std::optional<std::string> ReadRow(const CSV& table, int row, GiftItemConfigInstanceCSV& out) const;
};

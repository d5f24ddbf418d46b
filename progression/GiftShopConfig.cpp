/*
 * Turns the gift table's text into a list of rows and looks them up by id. The first instance()
 * call that finds no list loads it: LoadConfig passes each row through ReadRow, which fills a
 * record and returns a problem text, and only rows without a problem are stored. Find searches
 * what is stored and does not load, so it answers null until a load has run.
 */
#include "progression/GiftShopConfig.h"

#include <array>
#include <string_view>

#include "core/CSV.h"
#include "core/FormatException.h"
#include "platform/core/References.h"
#include "services/Debug.h"

namespace {
// Every column read as a number besides the reward columns.
constexpr std::array<std::string_view, 11> kNumberColumns{
    "nid", "time", "limit", "daycount", "type", "seead", "usespirit", "usecoin", "usecrown", "img", "version"};
}  // namespace

void GiftShopConfig::Awake() { _instance = this; }

void GiftShopConfig::DeclareReferences(References& refs) { refs.Field("_T1_Item", _T1_Item, References::kRequired); }

GiftShopConfig* GiftShopConfig::instance() {
  GiftShopConfig* config = _instance.get();
  if (config && !config->_Gifts) config->LoadConfig();
  return config;
}

const GiftItemConfigInstanceCSV* GiftShopConfig::Find(int nID) const {
  if (!_Gifts) return nullptr;
  // With a repeated id the first row in table order wins. The pointer leads into the list itself,
  // so a later LoadConfig makes it invalid.
  for (const GiftItemConfigInstanceCSV& row : *_Gifts)
    if (row.nID == nID) return &row;
  return nullptr;
}

void GiftShopConfig::LoadConfig() {
  // Set before the checks, so a failed load leaves an empty list, not an absent one, and
  // instance() does not load and warn again at each call.
  _Gifts.emplace();
  if (text.empty()) {
    Debug::LogWarning("GiftShopConfig: " + textName + " is empty; the shop lists nothing");
    return;
  }
  CSV table;
  if (!table.loadDataPublic(text)) {
    Debug::LogWarning("GiftShopConfig: " + textName + " does not parse; the shop lists nothing");
    return;
  }
  if (table.getcol("nid") < 0) {
    Debug::LogWarning("GiftShopConfig: " + textName + " has no \"nid\" column; the shop lists nothing");
    return;
  }
  for (int row = 1; row < table.getCount(); ++row) {
    GiftItemConfigInstanceCSV gift;
    if (std::optional<std::string> problem = ReadRow(table, row, gift)) {
      Debug::LogWarning("GiftShopConfig: " + textName + " row " + std::to_string(row) + " " + *problem +
                        "; the row is left out");
      continue;
    }
    _Gifts->push_back(std::move(gift));
  }
}

// When a problem is returned, out may already be filled in part or in full; the caller drops it.
std::optional<std::string> GiftShopConfig::ReadRow(const CSV& table, int row, GiftItemConfigInstanceCSV& out) const {
  // Reads the cell only to see whether it throws; the value is discarded and the message names the
  // column.
  auto numbersOf = [&](std::string_view column) -> std::optional<std::string> {
    try {
      table.getInt(row, column);
    } catch (const FormatException& e) {
      return "\"" + std::string(column) + "\": " + e.what();
    }
    return std::nullopt;
  };
  // Testing the number cells first turns a bad one into a problem text before out is touched, so
  // it costs this row and not the whole load.
  for (const GiftItem::Column& column : GiftItem::kColumns)
    if (auto problem = numbersOf(column.name)) return "has a bad cell in " + *problem;
  for (std::string_view column : kNumberColumns)
    if (auto problem = numbersOf(column)) return "has a bad cell in " + *problem;

  out.nID = table.getInt(row, "nid");
  const std::string name = "(nid " + std::to_string(out.nID) + ")";
  GiftItem::loadItemData(row, out.item, table);
  out.item._Times = table.getInt(row, "time");
  out.limit = table.getInt(row, "limit");
  out.dayLimit = table.getInt(row, "daycount");
  out.nType = table.getInt(row, "type");
  // The fields are filled by position, so the order must stay that of GiftShopMoney:
  // advertisement, coins, crowns, spirit.
  out.money = GiftShopMoney{table.getInt(row, "seead"), table.getInt(row, "usecoin"), table.getInt(row, "usecrown"),
                            table.getInt(row, "usespirit")};
  out.img = table.getInt(row, "img");
  out.version = table.getInt(row, "version");

  if (out.item._typecounts.empty()) return name + " grants nothing";
  for (const auto& [type, amount] : out.item._typecounts) {
    if (amount < 0) return name + " grants a negative amount (" + std::to_string(amount) + ")";
    // Zero amounts never enter the list and negative ones have returned above, so only the upper
    // bound is left to test.
    if (type == GiftItemType::Skin && amount > kSkins)
      return name + " grants skin amount " + std::to_string(amount) + ", outside 1 to " + std::to_string(kSkins);
  }
  const GiftShopMoney& m = out.money;
  if (m.seead < 0 || m.usecoin < 0 || m.usecrown < 0 || m.usespirit < 0) return name + " has a negative price";
  // Only a limited row needs its id as an index of purchase counts: nid 20 with limit 1 is
  // refused, with limit 0 it passes.
  if (out.limit > 0 && (out.nID < 0 || out.nID >= kCountedIds))
    return name + " has a purchase limit but its nid is outside 0 to " + std::to_string(kCountedIds - 1);
  return std::nullopt;
}

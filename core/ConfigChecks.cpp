#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/CellQuote.h"
#include "core/Config.h"
#include "core/FormatException.h"
#include "core/SavedDataCodec.h"
#include "services/Debug.h"

// What each table must hold follows from its readers: the rows and columns
// they look up and the cells they read as numbers. A problem is told when the
// table loads, once, with the same once-key the reader itself would use, so a
// reader that runs every frame does not repeat it.

namespace {
// Names of the "variable.csv" rows, for messages.
constexpr std::array<const char*, Config::kVariableRows + 1> kVariableNames = {
    "",
    "SpiritMax",
    "RespiritTime",
    "Reserved",
    "ADForSpirit",
    "SpiritTradeRate1",
    "SpiritTradeRate2",
    "SpiritTradeRate3",
    "ADForRevive",
    "ReviveTradeRate1",
    "ReviveTradeRate2",
    "ReviveTradeRate3",
    "EnterUseSpirit",
    "FinishGiveSpirit",
    "ADForSpiritMax",
    "ADForReviveMax",
    "ReviveConfirm",
    "DaySpirit",
    "ReviveRate",
    "ProtectLevel",
    "FailBlessCount",
    "PumpinBoxCount",
    "ShowNoadsCount",
    "SkinTestCount",
    "GiftStartLevel",
    "GiftShowTime",
    "ADForReviveLev",
};
// Row 3 keeps its place and has no reader, so nothing is asked of its cells.
constexpr int kUnreadVariableRow = 3;

// A column a reader looks up by name; an integer one is read with getIntOr and that fallback.
struct Column {
  std::string name;
  bool integer;
  int fallback = 0;
};

std::vector<Column> LevelColumns() {
  std::vector<Column> columns = {{"manual", false}};
  for (int k = 1; k <= 10; ++k) columns.push_back({"degree" + std::to_string(k), true});
  for (const char* name : {"type", "color"}) columns.push_back({name, true});
  columns.push_back({"boost", false});
  return columns;
}

// "a", "a and b", "a, b and c" (or with "or").
std::string List(const std::vector<std::string>& items, const char* last = " and ") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? last : ", ";
    out += items[i];
  }
  return out;
}

// "row 5" or "rows 5 to 9".
std::string RowRange(const std::string& from, const std::string& to) {
  return from == to ? "row " + from : "rows " + from + " to " + to;
}

void Tell(const CSV& table, const std::string& key, const std::string& text) {
  Debug::LogErrorOnce(table.onceKey("Config." + key), "[CSV] " + text);
}

// The row as the file has it, for quoting.
std::string RowText(const CSV& table, int row) {
  std::string text;
  for (int c = 0; c < table.getCellCount(row); ++c) text += (c > 0 ? "," : "") + table.getString(row, c);
  return text;
}

// False, and told, for a table without even a header line.
bool HasHeader(const CSV& table, const char* consequence) {
  if (table.getCount() > 0) return true;
  Tell(table, "empty", table.where() + ": the table is empty; " + consequence);
  return false;
}

// A row too short for some of the columns read (shown name, index) is told with what it holds.
void CheckRowCells(const CSV& table, int row, const std::vector<std::pair<std::string, int>>& read,
                   const char* missValue) {
  const int cells = table.getCellCount(row);
  std::vector<std::string> missing;
  for (const auto& [name, index] : read)
    if (index >= cells) missing.push_back(name);
  if (missing.empty()) return;
  const bool one = missing.size() == 1;
  std::string text = table.where(row) + ": ";
  if (cells == 1 && table.getString(row, 0).empty())
    text += "the row is empty; " + List(missing) + (one ? " reads as " : " read as ") + missValue;
  else
    text += CellQuote::Of(RowText(table, row)) + " has " + std::to_string(cells) + (cells == 1 ? " cell" : " cells") +
            ", too few for " + List(missing) + "; " + (one ? "it reads as " : "they read as ") + missValue;
  Tell(table, "cells:" + std::to_string(row), text);
}

// The header, every row's width and every number cell of the columns read; false for an empty table.
bool CheckColumns(const CSV& table, const std::vector<Column>& columns, const char* emptyConsequence) {
  if (!HasHeader(table, emptyConsequence)) return false;
  std::vector<Column> present;
  std::vector<std::pair<std::string, int>> read;
  std::vector<std::string> missing;
  for (const Column& c : columns) {
    const int index = table.getcol(c.name);
    if (index < 0) {
      missing.push_back("\"" + c.name + "\"");
      continue;
    }
    present.push_back(c);
    read.emplace_back(c.name, index);
  }
  if (!missing.empty())
    Tell(table, "header",
         table.where() + ": the header has no column " + List(missing, " or ") + "; " +
             (missing.size() == 1 ? "it reads" : "they read") + " as 0 or empty in every row");
  for (int row = 1; row <= table.length; ++row) {
    CheckRowCells(table, row, read, "0 or empty");
    for (const Column& c : present)
      if (c.integer) table.getIntOr(row, c.name, c.fallback);
  }
  return true;
}
}  // namespace

bool Config::SkinIdInRange(const CSV& skins, int row, int id) {
  if (id >= 0 && id < SavedDataCodec::kListLength) return true;
  Tell(skins, "skinid:" + std::to_string(row),
       skins.where(row, "skinid") + ": skin id " + std::to_string(id) + " is outside 0 to " +
           std::to_string(SavedDataCodec::kListLength - 1) + "; the row is skipped");
  return false;
}

void Config::CheckVariables(const CSV& table) {
  if (!HasHeader(table, "every tuning value reads as 0")) return;
  // The rows are positional: a first line that is a tuning row shifts every value by one.
  try {
    if (!table.getString(0, 1).empty()) {
      table.getInt(0, 1);
      Tell(table, "no-header",
           table.where() + ": the first line " + CellQuote::Of(RowText(table, 0)) +
               " holds a number where the header is; with no header every row reads the value of the row after it");
    }
  } catch (const FormatException&) {
    // A header.
  }
  const int rows = std::min(table.length, kVariableRows);
  if (rows < kVariableRows) {
    const auto named = [](int row) { return std::to_string(row) + " (" + kVariableNames[row] + ")"; };
    Tell(table, "rows",
         table.where() + ": " + std::to_string(rows) + " rows of tuning values, the game reads " +
             std::to_string(kVariableRows) + "; " + RowRange(named(rows + 1), named(kVariableRows)) +
             (rows + 1 == kVariableRows ? " reads" : " read") + " as 0");
  }
  for (int row = 1; row <= rows; ++row) {
    if (row == kUnreadVariableRow) continue;
    CheckRowCells(table, row, {{"column 1 (" + std::string(kVariableNames[row]) + ")", 1}}, "0");
    table.getIntOr(row, "NULL", 0);
  }
}

void Config::CheckSkins(const CSV& table) {
  const std::vector<Column> columns = {{"skinid", true, -1}, {"level", true}, {"dig", true}, {"material", true}};
  if (!CheckColumns(table, columns, "no skin unlocks by level, depth or material")) return;
  if (table.length < SavedDataCodec::kListLength)
    Tell(table, "rows",
         table.where() + ": " + std::to_string(table.length) + " skin rows, the game has " +
             std::to_string(SavedDataCodec::kListLength) + " skins; a skin without a row never unlocks");
  for (int row = 1; row <= table.length; ++row) {
    if (table.getString(row, "skinid").empty()) continue;
    try {
      SkinIdInRange(table, row, table.getInt(row, "skinid"));
    } catch (const FormatException&) {
      // Told with the other number cells.
    }
  }
}

void Config::CheckLevels(const CSV& table) {
  if (!CheckColumns(table, LevelColumns(), "every level is built from empty cells")) return;
  if (table.length < kLevelRows)
    Tell(table, "rows",
         table.where() + ": " + std::to_string(table.length) + " level rows, the game reads " +
             std::to_string(kLevelRows) + "; the levels of " +
             RowRange(std::to_string(table.length + 1), std::to_string(kLevelRows)) + " are built from empty cells");
}

void Config::CheckRewards(const CSV& table) {
  CheckColumns(table, LevelColumns(), "every reward stage is built from empty cells");
}

void Config::CheckHellStages(const CSV& table) {
  const std::vector<Column> columns = {
      {"name", false}, {"manual", false}, {"type", true}, {"color", true}, {"boost", false}};
  CheckColumns(table, columns, "every hell stage is built from empty cells");
}

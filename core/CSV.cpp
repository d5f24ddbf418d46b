/*
 * Turns comma-separated text into rows of cells and answers lookups on them by row number and
 * column. parse decodes the bytes, splits them into lines and cells and replaces the whole table;
 * the text, int and float getters then fetch through cell, which gives null for a miss. Number
 * parsing may throw, and getIntOr and getFloatOr turn that into a fallback plus an error logged
 * once per cell and load.
 */
#include "core/CSV.h"

#include "core/FormatException.h"
#include "core/TextParse.h"
#include "services/CsvLineSplitter.h"
#include "services/Debug.h"

CSV::CSV() : load_(Debug::NewOnceScope()) {}

bool CSV::parse(std::string_view bytes) {
  // A failed decode leaves the rows, length and load_ of the previous parse as they were.
  if (!decode(bytes)) return false;
  m_ArrayData.clear();
  load_ = Debug::NewOnceScope();
  std::string_view rest(data());
  while (!rest.empty()) {
    const std::string_view line = CsvLineSplitter::TakeLine(rest);
    std::vector<std::string> row;
    std::size_t start = 0;
    // The last cell is whatever follows the last comma, even nothing: "a,,b" gives three cells,
    // "a," gives two and an empty line gives one empty cell.
    while (true) {
      const std::size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) {
        row.emplace_back(line.substr(start));
        break;
      }
      row.emplace_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    m_ArrayData.push_back(std::move(row));
  }
  // An empty text has no rows at all; it still counts as a table of no data rows.
  length = m_ArrayData.empty() ? 0 : static_cast<int>(m_ArrayData.size()) - 1;
  return true;
}

int CSV::getcol(std::string_view name) const {
  if (m_ArrayData.empty()) return -1;
  const auto& header = m_ArrayData[0];
  for (std::size_t i = 1; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

int CSV::getCellCount(int row) const {
  if (row < 0 || row >= getCount()) return 0;
  return static_cast<int>(m_ArrayData[static_cast<std::size_t>(row)].size());
}

std::string CSV::where(int row, std::string_view column) const {
  std::string text = source();
  if (row >= 0) text += " row " + std::to_string(row);
  if (!column.empty()) text.append(" column ").append(column);
  return text;
}

std::string CSV::onceKey(std::string_view key) const { return Debug::OnceKey(key, load_); }

const std::string* CSV::cell(int row, int column) const {
  // Tested before the negative row, so the -1 of an unknown column is a silent miss even when the
  // row is negative too.
  if (column < 0 || row >= getCount()) return nullptr;
  if (row < 0) {
    // A caller bug, not a data error: answer with the miss value, say so once per table.
    Debug::LogWarningOnce(onceKey("CSV.negative-row"), "[CSV] negative row number asked of " + where());
    return nullptr;
  }
  const auto& cells = m_ArrayData[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) return nullptr;
  return &cells[static_cast<std::size_t>(column)];
}

std::string CSV::getString(int row, std::string_view column) const { return getString(row, getcol(column)); }

std::string CSV::getString(int row, int column) const {
  const std::string* c = cell(row, column);
  return c ? *c : std::string();
}

int CSV::getInt(int row, std::string_view column) const { return getInt(row, intColumn(column)); }

int CSV::getInt(int row, int column) const {
  const std::string* c = cell(row, column);
  if (!c || c->empty()) return 0;
  return TextParse::ParseTableInt(*c);
}

// Looks the name up through getcol, so "NULL" is an ordinary header name here, unlike in getInt.
float CSV::getFloat(int row, std::string_view column) const {
  const std::string* c = cell(row, getcol(column));
  if (!c || c->empty()) return 0.0f;
  return TextParse::ParseTableFloat(*c);
}

// Keyed by the cell, not the name it was asked by: "NULL" and the header name of column 1 are one cell.
void CSV::reportBadNumber(int row, int index, std::string_view column, const char* what,
                          const std::string& fallback) const {
  const std::string shown = column == "NULL" ? std::to_string(index) : std::string(column);
  Debug::LogErrorOnce(onceKey("CSV.cell:" + std::to_string(row) + ":" + std::to_string(index)),
                      "[CSV] " + where(row, shown) + ": " + what + "; using " + fallback);
}

// The fallback stands in only for text that fails to parse: a missing or empty cell returns 0 from
// getInt without a throw, so a fallback of -1 still gives 0 there. Catching FormatException covers
// OverflowException as well.
int CSV::getIntOr(int row, std::string_view column, int fallback) const {
  try {
    return getInt(row, column);
  } catch (const FormatException& e) {
    reportBadNumber(row, intColumn(column), column, e.what(), std::to_string(fallback));
    return fallback;
  }
}

float CSV::getFloatOr(int row, std::string_view column, float fallback) const {
  try {
    return getFloat(row, column);
  } catch (const FormatException& e) {
    reportBadNumber(row, getcol(column), column, e.what(), std::to_string(fallback));
    return fallback;
  }
}

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextLoader.h"

// A comma-separated table read by row number and column name. Row 0 is the
// header; data rows start at 1. There is no quoting: every "," separates.
// getInt and getFloat throw FormatException (or OverflowException) for a
// present cell that is not a number; missing rows, columns and empty cells
// give 0, 0.0 or empty text. Main thread only.
class CSV : public TextLoader {
 public:
  CSV();

  // Parses table bytes held by a component (the calendar and gift tables).
  bool loadDataPublic(std::string_view bytes) { return loadData(bytes); }
  // The same decode and parse, not overridable.
  bool loadDataByte(std::string_view bytes) { return parse(bytes); }

  // Index of the column with that header name (never column 0), or -1.
  int getcol(std::string_view name) const;
  // Rows including the header row.
  int getCount() const { return static_cast<int>(m_ArrayData.size()); }
  // Cells in a row as written (0 for a row the table does not have).
  int getCellCount(int row) const;

  std::string getString(int row, std::string_view column) const;
  std::string getString(int row, int column) const;
  // "NULL" as the column name reads column 1 whatever the header says.
  int getInt(int row, std::string_view column) const;
  int getInt(int row, int column) const;
  float getFloat(int row, std::string_view column) const;

  // Like getInt / getFloat, but a bad number gives the fallback and is logged
  // (table, row, column, cell) once per cell: for readers that must keep
  // running on a bad table, some of them every frame.
  int getIntOr(int row, std::string_view column, int fallback) const;
  float getFloatOr(int row, std::string_view column, float fallback) const;

  // Data rows (rows minus the header), set by each successful parse.
  int length = 0;

  // For messages: the file the table was read from, then " row R" when row
  // is 0 or more and " column C" when a column is named.
  std::string where(int row = -1, std::string_view column = {}) const;
  // A once-key of this load of the table: a problem told with it is told
  // again only when the table loads again.
  std::string onceKey(std::string_view key) const;

 protected:
  bool loadData(std::string_view bytes) override { return parse(bytes); }

 private:
  bool parse(std::string_view bytes);
  // The cell, or null for a missing row or column.
  const std::string* cell(int row, int column) const;
  int intColumn(std::string_view column) const { return column == "NULL" ? 1 : getcol(column); }
  void reportBadNumber(int row, int index, std::string_view column, const char* what,
                       const std::string& fallback) const;

  std::vector<std::vector<std::string>> m_ArrayData;
  // Which load of this table the once-keys of its problems (bad cells of getIntOr / getFloatOr,
  // negative rows) belong to: a table loaded again reports them again.
  std::uint64_t load_;
};

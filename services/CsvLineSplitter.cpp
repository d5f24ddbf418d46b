#include "services/CsvLineSplitter.h"

#include <cstddef>
#include <optional>

namespace {
bool IsBreak(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Length of the content of a quoted cell that opens at line[open], or nullopt
// when no closing quote can be found. The content is a run of non-quote
// characters and doubled quotes; when the greedy run reaches the end of the
// line, the last doubled quote is taken apart so that its first half closes
// the cell, because a quoted cell must end in a quote.
std::optional<std::size_t> QuotedContentLength(std::string_view line, std::size_t open) {
  std::size_t i = open + 1;
  std::optional<std::size_t> lastPairStart;
  while (i < line.size()) {
    if (line[i] != '"') {
      ++i;
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      lastPairStart = i;
      i += 2;
    } else {
      break;
    }
  }
  const std::size_t content = i - (open + 1);
  if (i < line.size() && content > 0) return content;
  // The run hit the end of the line: close on the last doubled quote, if any
  // content stays before it.
  if (lastPairStart && *lastPairStart > open + 1) return *lastPairStart - (open + 1);
  return std::nullopt;
}
}  // namespace

std::vector<std::string> CsvLineSplitter::Split(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = pos;
    if (IsBreak(line[pos])) {
      cells.emplace_back();
    } else if (auto len = line[pos] == '"' ? QuotedContentLength(line, pos) : std::nullopt) {
      cells.emplace_back(line.substr(pos + 1, *len));
      pos += *len + 2;
    } else {
      while (pos < line.size() && !IsBreak(line[pos])) ++pos;
      cells.emplace_back(line.substr(start, pos - start));
    }
    if (pos < line.size() && line[pos] == ',') ++pos;
    // A cell that consumed nothing (a lone carriage return or line feed)
    // moves on by one character, or the scan would stand still.
    if (pos == start) ++pos;
  }
  return cells;
}

std::string_view CsvLineSplitter::TakeLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
    return line;
  }
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  text.remove_prefix(end + (crlf ? 2 : 1));
  return line;
}

#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits one line of the localization table into cells the way the table's
// authoring tools expect: a cell is a quoted run (commas allowed inside, a
// doubled quote kept as written), a run up to the next comma, or empty when a
// comma follows at once. A trailing comma adds no empty cell after it, so a
// line must not end in an empty text.
class CsvLineSplitter final {
 public:
  // The cells of one line, the carriage return of a CRLF ending already removed by the caller.
  static std::vector<std::string> Split(std::string_view line);
  // Takes the first line off text, without its ending: LF, CRLF or a lone CR
  // (tables saved on any system read the same). A final ending opens no line after it.
  static std::string_view TakeLine(std::string_view& text);
};

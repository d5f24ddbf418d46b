#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// How a message shows the text of a table cell: quoted, at most kMaxChars
// characters of it (then "..."), with what a console or the log panel cannot
// show (control bytes, bytes that are no UTF-8) written as escapes. A cell
// can be a whole binary file or a line of NULs, and one message must stay one
// short readable line.
namespace CellQuote {
inline constexpr std::size_t kMaxChars = 200;

// The cell's text between double quotes, shortened and escaped.
std::string Of(std::string_view cell);
}  // namespace CellQuote

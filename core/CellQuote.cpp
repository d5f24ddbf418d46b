/*
 * Builds a quoted, bounded rendering of arbitrary bytes for messages. Of walks the cell once:
 * printable ASCII and well-formed UTF-8 sequences, as measured by Utf8Length, are copied, and
 * everything else goes through AppendEscape one byte at a time.
 */
#include "core/CellQuote.h"

#include <cstdio>

namespace {
// Length of the well-formed UTF-8 sequence that starts at text[i], or 0 when none does.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t n = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms and code points past U+10FFFF or among the surrogates are no text either.
  const unsigned char second = byte(i + 1);
  // The second byte decides these cases: E0 9F BF would be U+07FF, which fits two bytes, ED A0 80
  // the surrogate U+D800, and F4 90 80 80 U+110000.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return n;
}

void AppendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02X", c);
  out += hex;
}
}  // namespace

std::string CellQuote::Of(std::string_view cell) {
  std::string out = "\"";
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < cell.size() && shown < kMaxChars) {
    const auto c = static_cast<unsigned char>(cell[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? Utf8Length(cell, i) : 0; n > 0) {
      out.append(cell, i, n);
      i += n;
    } else {
      AppendEscape(out, c);
      ++i;
    }
    // A whole sequence or escape counts as one, so the output can exceed kMaxChars bytes and no
    // sequence is cut in half.
    ++shown;
  }
  // Bytes are left only when the limit ended the loop; a cell of exactly 200 characters gets no
  // dots.
  if (i < cell.size()) out += "...";
  out += '"';
  return out;
}

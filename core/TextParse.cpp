#include "core/TextParse.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/CellQuote.h"
#include "core/OverflowException.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Takes one sign off the front of s or, when orBack, off its back; true when it was "-".
bool TakeSign(std::string_view& s, bool orBack) {
  if (s.empty()) return false;
  if (IsSign(s.front())) {
    const bool minus = s.front() == '-';
    s.remove_prefix(1);
    return minus;
  }
  if (!orBack || !IsSign(s.back())) return false;
  const bool minus = s.back() == '-';
  s.remove_suffix(1);
  return minus;
}

// A leading "-" is left for from_chars to read; a leading "+" it does not take is removed, and
// "+-5" refused. False when no number text is left.
bool DropStoredPlus(std::string_view& text) {
  text = TextParse::Trim(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  return !text.empty() && !(plus && text.front() == '-');
}

template <class T>
bool WholeFromChars(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Every blank of either set is a control byte or the space, so most cells (a digit at each
// end) are settled by one comparison per end: table reads run by the thousand per level.
std::string_view TextParse::Trim(std::string_view text, std::string_view blanks) {
  auto blank = [blanks](char c) {
    return static_cast<unsigned char>(c) <= ' ' && blanks.find(c) != std::string_view::npos;
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int TextParse::ParseTableInt(std::string_view text) {
  std::string_view s = Trim(text, kTableBlanks);
  const bool negative = TakeSign(s, false);
  if (s.empty()) throw FormatException("not an integer: " + CellQuote::Of(text));
  long long value = 0;
  for (char c : s) {
    if (!IsDigit(c)) throw FormatException("not an integer: " + CellQuote::Of(text));
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) throw OverflowException("integer out of range: " + CellQuote::Of(text));
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) throw OverflowException("integer out of range: " + CellQuote::Of(text));
  return static_cast<int>(value);
}

float TextParse::ParseTableFloat(std::string_view text) {
  std::string_view s = Trim(text, kTableBlanks);
  const bool negative = TakeSign(s, true);
  std::string canonical = negative ? "-" : "";
  bool digits = false;
  bool point = false;
  for (const char c : s) {
    if (IsDigit(c)) {
      digits = true;
      canonical += c;
    } else if (c == ',' && !point && digits) {
      continue;  // group separator
    } else if (c == '.' && !point) {
      point = true;
      canonical += c;
    } else {
      throw FormatException("not a number: " + CellQuote::Of(text));
    }
  }
  if (!digits) throw FormatException("not a number: " + CellQuote::Of(text));
  errno = 0;
  const double value = std::strtod(canonical.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) throw OverflowException("number out of range: " + CellQuote::Of(text));
  const float narrowed = static_cast<float>(value);
  if (std::isinf(narrowed)) throw OverflowException("number out of range: " + CellQuote::Of(text));
  return narrowed;
}

bool TextParse::ParseStoredInt(std::string_view text, int& value) {
  int parsed = 0;
  if (!DropStoredPlus(text) || !WholeFromChars(text, parsed)) return false;
  value = parsed;
  return true;
}

bool TextParse::ParseStoredFloat(std::string_view text, float& value) {
  float parsed = 0;
  if (!DropStoredPlus(text) || !WholeFromChars(text, parsed) || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

#pragma once
#include <string_view>

// The two ways the game reads a number from text. The table grammar is what
// the packaged tables are written in: lenient, because they come from a
// spreadsheet (group separators and a sign after the number in decimals).
// The stored grammar is strict: plain decimal text, anything else refused. It
// reads what the game wrote itself and the fields packed inside a level-table
// cell (hand-made layer entries, boost counts).
namespace TextParse {
// Space, tab, carriage return and line feed: the blanks a stored value may carry around it.
inline constexpr std::string_view kBlanks = " \t\r\n";
// kBlanks and vertical tab and form feed: the blanks a table cell may carry around it.
inline constexpr std::string_view kTableBlanks = " \t\r\n\v\f";

// The text without the given blanks at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);

// Table grammar, integers: blanks, an optional leading sign, digits; nothing else. Throws
// FormatException for other text (empty included), OverflowException outside 32 bits.
int ParseTableInt(std::string_view text);
// Table grammar, decimals: blanks, one sign before or after the number, digits with ","
// group separators before an optional "." and digits after it; no exponent. Throws
// FormatException for other text, OverflowException beyond the float range.
float ParseTableFloat(std::string_view text);

// Stored grammar, integers: blanks, an optional sign, digits, within 32 bits. False (value untouched) otherwise.
bool ParseStoredInt(std::string_view text, int& value);
// Stored grammar, decimals: blanks, an optional sign, a finite decimal (an exponent allowed). False
// (value untouched) otherwise.
bool ParseStoredFloat(std::string_view text, float& value);
}  // namespace TextParse

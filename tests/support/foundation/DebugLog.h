#pragma once
#include <string_view>

// What the game's debug log (the last lines it keeps for its on-screen panel) holds.
namespace DebugLog {
// How many of the kept lines contain text.
int LinesWith(std::string_view text);
// Whether a kept line contains text.
inline bool Has(std::string_view text) { return LinesWith(text) > 0; }
}  // namespace DebugLog

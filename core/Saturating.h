#pragma once
#include <cstdint>
#include <limits>

// Counts the player sees (currencies, coin totals, scores) stop at the end of
// the int range instead of wrapping round to a negative number.
namespace Saturating {
// A wide result held to the int range.
constexpr int Clamp(std::int64_t wide) {
  if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(wide);
}
// a + b, held to the int range.
constexpr int Add(int a, int b) { return Clamp(std::int64_t{a} + b); }
// a - b, held to the int range.
constexpr int Sub(int a, int b) { return Clamp(std::int64_t{a} - b); }
// a × b, held to the int range.
constexpr int Mul(int a, int b) { return Clamp(std::int64_t{a} * b); }
}  // namespace Saturating

/*
 * Checks that Saturating's sums, differences and products are exact when they fit an int and
 * otherwise stop at the nearer end of its range.
 */
#include "core/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingTest, SumsDifferencesAndProductsStopAtTheEndsOfTheIntRange) {
  // kMax + kMin fits and gives -1. Both 0 - kMin and kMin * -1 come to 2147483648, one more than
  // kMax, so they stop at kMax.
  struct Case {
    int (*op)(int, int);
    int a, b, expected;
  } cases[] = {
      {Saturating::Add, 2, 3, 5},          {Saturating::Add, kMax - 2, 10, kMax},
      {Saturating::Add, kMax, kMax, kMax}, {Saturating::Add, kMin, -1, kMin},
      {Saturating::Add, kMax, kMin, -1},   {Saturating::Sub, 5, 7, -2},
      {Saturating::Sub, 0, kMin, kMax},    {Saturating::Sub, kMin, 1, kMin},
      {Saturating::Mul, 6, 7, 42},         {Saturating::Mul, kMax / 2 + 1, 2, kMax},
      {Saturating::Mul, kMin, 2, kMin},    {Saturating::Mul, kMin, -1, kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.a, c.b), c.expected) << c.a << ", " << c.b;
}
}  // namespace

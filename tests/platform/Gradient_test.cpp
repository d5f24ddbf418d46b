/*
 * Checks Gradient colours at chosen times, with blended keys, fixed keys and none, comparing
 * channels within 1e-5.
 */
#include "platform/anim/Gradient.h"

#include <gtest/gtest.h>

namespace {
void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "channel " << i;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  // Both lists are given out of time order and must act sorted. At 0.25 the colour is a quarter
  // from red to blue, while alpha is halfway from 1 to 0, so 0.5.
  g.SetKeys({{{0, 0, 1}, 1}, {{1, 0, 0}, 0}}, {{1, 0}, {0, 0.5f}, {0.5f, 1}});
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0});
  ExpectColor(g.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
  ExpectColor(g.Evaluate(0.75f), {0.25f, 0, 0.75f, 0.25f});
  ExpectColor(g.Evaluate(-1), {1, 0, 0, 1});
  ExpectColor(g.Evaluate(9), {0, 0, 1, 0.5f});
}

TEST(GradientTest, FixedModeTakesTheNextKey) {
  Gradient g;
  g.SetMode(Gradient::Mode::Fixed);
  g.SetKeys({{{1, 0, 0}, 0.3f}, {{0, 1, 0}, 0.6f}}, {});
  ExpectColor(g.Evaluate(0.1f), {1, 0, 0, 1});
  ExpectColor(g.Evaluate(0.4f), {0, 1, 0, 1});
  ExpectColor(g.Evaluate(0.9f), {0, 1, 0, 1});
}

TEST(GradientTest, NoKeysIsOpaqueWhite) { ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1}); }
}  // namespace

/*
 * Tests how AnimationCurve turns a set of keys into a value for any time. The curves come from the
 * Smooth, Linear, EaseInOut and Constant helpers, from a key list, or from AddKey, and are judged
 * only by what Evaluate returns. The cases cover times on and between keys, times outside them
 * under each wrap mode tried, stepped keys, and curves with no key or one.
 */
#include "platform/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
TEST(AnimationCurveTest, PassesThroughEveryKey) {
  const auto c = AnimationCurve::Smooth({{0, 0}, {0.5f, 2}, {1, 1}, {3, 4}});
  for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value) << k.time;
}

TEST(AnimationCurveTest, SmoothTangentsAreContinuousAndDoNotOvershootAPeak) {
  const auto c = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 0}});
  float top = 0;
  // Steps of 0.01 over the whole curve; i = 100 lands exactly on the peak key, so top stays 1 only
  // if no other sample rises above it.
  for (int i = 0; i <= 200; ++i) top = std::max(top, c.Evaluate(i / 100.0f));
  EXPECT_FLOAT_EQ(top, 1.0f);
  EXPECT_GT(c.Evaluate(0.5f), 0.5f);  // rises faster than a line, then flattens into the peak
  EXPECT_LT(c.Evaluate(0.5f), 1.0f);

  // Through a rising middle key the slope is the same on both sides.
  const auto rising = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 3}});
  // Small enough that each difference quotient is close to the slope at the key. The neighbouring
  // segments rise by 1 and by 2, and the tangent is expected to be their mean, 1.5.
  const float h = 1e-3f;
  const float left = (rising.Evaluate(1) - rising.Evaluate(1 - h)) / h;
  const float right = (rising.Evaluate(1 + h) - rising.Evaluate(1)) / h;
  EXPECT_NEAR(left, right, 0.01f);
  EXPECT_NEAR(left, 1.5f, 0.01f);
}

TEST(AnimationCurveTest, HelpersShapeTheCurve) {
  const auto line = AnimationCurve::Linear(0, 0, 2, 1);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.25f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 0.75f);
  const auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
  const auto flat = AnimationCurve::Constant(0, 1, 7);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 7);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
  // On this line the value equals the time, so each wanted number is the wrapped time itself:
  // PingPong runs back after 1, giving 2 - 1.25 = 0.75, and forward again after 2, giving 0.25 at
  // 2.25.
  auto c = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    WrapMode mode;
    float t, want;
  } cases[] = {
      {WrapMode::Clamp, 1.5f, 1},      {WrapMode::Clamp, -3, 0},           {WrapMode::Loop, 1.25f, 0.25f},
      {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
  };
  for (const Case& k : cases) {
    c.SetPreWrapMode(k.mode);
    c.SetPostWrapMode(k.mode);
    EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-5) << static_cast<int>(k.mode) << " at " << k.t;
  }
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueAsAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // The keys are passed out of time order on purpose. With an infinite outgoing tangent the value
  // stays at the earlier key's until the next key: 2 before time 1, then 5 up to time 2.
  const AnimationCurve c({Keyframe(1, 5, 0, inf), Keyframe(0, 2, 0, inf), Keyframe(2, 9)});
  EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 2);  // keys were sorted
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5);
}

TEST(AnimationCurveTest, DegenerateCurvesAndBadKeys) {
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  AnimationCurve one;
  // AddKey returns the new key's index, or -1 when it refuses one: here a second key at time 1 and
  // a key at NaN, which leave the length at 1.
  EXPECT_EQ(one.AddKey(1, 4), 0);
  EXPECT_EQ(one.Evaluate(-10), 4);
  EXPECT_EQ(one.AddKey(1, 5), -1);
  EXPECT_EQ(one.AddKey(NAN, 5), -1);
  EXPECT_EQ(one.length(), 1);
  EXPECT_EQ(one.Evaluate(NAN), 4);
}
}  // namespace

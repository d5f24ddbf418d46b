#pragma once
#include <utility>
#include <vector>

#include "platform/anim/Keyframe.h"
#include "platform/anim/WrapMode.h"

// A value over time through key frames joined by cubic Hermite segments.
// Before the first and after the last key the curve clamps (or loops or ping-pongs).
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys as given, tangents included; sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Through the points with smooth tangents that never overshoot a turning point.
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // A constant value from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  // Eases out of (t0, v0) and into (t1, v1) with flat tangents.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Value at time t (0 for a curve with no keys).
  float Evaluate(float t) const;
  // Adds a key with smooth tangents (and re-smooths its neighbours); returns its index, -1 for a duplicate time.
  int AddKey(float time, float value);
  // The keys in time order.
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  // Behaviour before the first key (Clamp, Loop or PingPong).
  WrapMode preWrapMode() const { return pre_; }
  void SetPreWrapMode(WrapMode mode) { pre_ = mode; }
  // Behaviour after the last key.
  WrapMode postWrapMode() const { return post_; }
  void SetPostWrapMode(WrapMode mode) { post_ = mode; }

 private:
  void SmoothTangent(int index);

  std::vector<Keyframe> keys_;
  WrapMode pre_ = WrapMode::Clamp;
  WrapMode post_ = WrapMode::Clamp;
};

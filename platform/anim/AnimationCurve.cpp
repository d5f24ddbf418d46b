/*
 * Keeps key frames sorted by time and evaluates the curve between the two that surround a given
 * time. Linear, Constant and EaseInOut build their keys directly, while Smooth goes through
 * AddKey, which derives slopes from neighbouring keys. Evaluate finds its segment by binary
 * search, so whatever adds keys must keep them sorted.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order; Evaluate then jumps to the last one's
  // value at that time.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  AnimationCurve c;
  for (const auto& [t, v] : points) c.AddKey(t, v);
  return c;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below; the single key keeps the end value.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

int AnimationCurve::AddKey(float time, float value) {
  if (!std::isfinite(time) || !std::isfinite(value)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), ByTime);
  if (it != keys_.end() && it->time == time) return -1;
  const int index = static_cast<int>(it - keys_.begin());
  keys_.insert(it, Keyframe(time, value));
  // A new key changes the slopes on both sides, so its neighbours are recomputed too, overwriting
  // any tangents they were given.
  for (int i = std::max(0, index - 1); i <= std::min(length() - 1, index + 1); ++i) SmoothTangent(i);
  return index;
}

void AnimationCurve::SmoothTangent(int i) {
  Keyframe& k = keys_[i];
  const int n = length();
  float slope = 0;
  if (n >= 2) {
    if (i == 0) {
      slope = (keys_[1].value - k.value) / (keys_[1].time - k.time);
    } else if (i == n - 1) {
      slope = (k.value - keys_[i - 1].value) / (k.time - keys_[i - 1].time);
    } else {
      const Keyframe& a = keys_[i - 1];
      const Keyframe& b = keys_[i + 1];
      // A turning point gets a flat tangent so the curve never overshoots it.
      const bool turning = (k.value - a.value) * (b.value - k.value) <= 0;
      // Values 0, 2, 6 at times 0, 1, 2 give the middle key a slope of 3; values 0, 2, 1 give it
      // 0.
      slope = turning ? 0 : (b.value - a.value) / (b.time - a.time);
    }
  }
  k.inTangent = k.outTangent = slope;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(t)) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  const float span = end - start;
  auto wrap = [&](WrapMode mode) {
    // Keys that all share one time leave no period to wrap by, and fmod by zero gives NaN.
    if (span <= 0) return std::clamp(t, start, end);
    if (mode == WrapMode::Loop) return start + static_cast<float>(std::fmod(std::fmod(t - start, span) + span, span));
    if (mode == WrapMode::PingPong) {
      const float m = std::fmod(std::fmod(t - start, 2 * span) + 2 * span, 2 * span);
      // With keys from 1 to 3 and t = 3.5, Loop gives 1.5 and PingPong 2.5.
      return start + (m <= span ? m : 2 * span - m);
    }
    return std::clamp(t, start, end);
  };
  if (t < start) t = wrap(pre_);
  if (t > end) t = wrap(post_);

  auto hi = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(t, 0), ByTime);
  if (hi == keys_.end()) return keys_.back().value;
  if (hi == keys_.begin()) return keys_.front().value;
  const Keyframe& k0 = *(hi - 1);
  const Keyframe& k1 = *hi;
  const float dt = k1.time - k0.time;
  // A non-finite tangent makes a step: the earlier key's value holds until the next key.
  if (dt <= 0 || !std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per second, so dt scales them to s. For a line from 0 to 10 over 2 seconds at t =
  // 0.5, s is 0.25 and the terms 0, 1.40625, 1.5625 and -0.46875 sum to 2.5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

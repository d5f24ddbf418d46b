/*
 * Evaluates colour and opacity separately through one shared template, which relies on SetKeys
 * having left both key lists clamped and sorted by time.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>
#include <cmath>

namespace {
// Value of sorted keys at t: linear blend, or the first key at or after t when fixed.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, bool fixed, Value none, Get get) {
  if (keys.empty()) return none;
  auto hi = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time >= t; });
  if (hi == keys.end()) return get(keys.back());
  if (hi == keys.begin() || fixed) return get(*hi);
  // With keys at 0 and 1, t = 0.25 gives a the first key, hi the second and f = 0.25.
  const Key& a = *(hi - 1);
  const float span = hi->time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  return get(a) + (get(*hi) - get(a)) * f;
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // A NaN time would break the ordering the sort needs, so non-finite times become 0.
  for (auto& k : colorKeys) k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.0f, 1.0f) : 0.0f;
  for (auto& k : alphaKeys) k.time = std::isfinite(k.time) ? std::clamp(k.time, 0.0f, 1.0f) : 0.0f;
  // Stable sorting keeps keys of equal time in the given order, so two keys at 0.5 make a hard
  // step from the first to the second.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colors_ = std::move(colorKeys);
  alphas_ = std::move(alphaKeys);
}

glm::vec4 Gradient::Evaluate(float t) const {
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  const bool fixed = mode_ == Mode::Fixed;
  const glm::vec3 rgb =
      Sample(colors_, t, fixed, glm::vec3(1, 1, 1), [](const GradientColorKey& k) { return k.color; });
  const float a = Sample(alphas_, t, fixed, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb, a};
}

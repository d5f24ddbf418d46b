#pragma once
#include <cmath>
#include <string>

// A named operation a clip calls on its object when playback passes a time.
struct AnimationEvent {
  // Seconds into the clip.
  float time = 0;
  // Operation reached through GameObject::SendMessage.
  std::string functionName;
};

// How many times playback moving from `from` (exclusive) to `to` (inclusive)
// passes the moment `at`; with period > 0 the moment repeats every period
// (looping playback), otherwise it counts once.
inline int AnimationEventPasses(double from, double to, double at, double period) {
  if (to <= from) return 0;
  if (period <= 0) return from < at && at <= to ? 1 : 0;
  const double kMax = std::floor((to - at) / period);
  double kMin = std::floor((from - at) / period) + 1;
  if (kMin < 0) kMin = 0;
  return kMax >= kMin ? static_cast<int>(kMax - kMin + 1) : 0;
}

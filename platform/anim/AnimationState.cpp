/*
 * Guards the playback values that game code sets, replacing non-finite input, and marks a state as
 * freshly started when it is moved or switched on.
 */
#include "platform/anim/AnimationState.h"

#include <cmath>

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::SetTime(float seconds) {
  time_ = std::isfinite(seconds) ? seconds : 0.0;
  fromStart_ = true;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(std::isfinite(t) ? t * length() : 0.0f); }

void AnimationState::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : 1.0f; }

void AnimationState::SetEnabled(bool on) {
  // Enabling a state that already plays must not mark it, or events at its current time could fire
  // twice.
  if (on && !enabled_) fromStart_ = true;
  enabled_ = on;
}

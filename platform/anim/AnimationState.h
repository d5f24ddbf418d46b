#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/WrapMode.h"

// Playback of one clip inside a legacy Animation: time, speed, wrap mode and
// whether it plays. Time keeps counting past the end of a looping or
// ClampForever clip (normalized time above 1); a Once clip stops at its end
// and rewinds to 0.
class AnimationState final {
 public:
  // A stopped state of clip under name.
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

  // Name the clip was added under.
  const std::string& name() const { return name_; }
  // The clip.
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  // Clip length in seconds.
  float length() const { return clip_ ? clip_->length() : 0.0f; }
  // Seconds since the start.
  float time() const { return static_cast<float>(time_); }
  // Moves playback; events between the old and new time are skipped.
  void SetTime(float seconds);
  // Time over length (0 for an empty clip).
  float normalizedTime() const;
  // Moves playback to a fraction of the length.
  void SetNormalizedTime(float t);
  // Playback rate (1 normal).
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Wrap mode; Default takes the clip's, then the Animation's.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  // True while it plays.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  double time_ = 0;
  float speed_ = 1;
  WrapMode wrapMode_ = WrapMode::Default;
  bool enabled_ = false;
  bool fromStart_ = false;  // events at the start time still fire
};

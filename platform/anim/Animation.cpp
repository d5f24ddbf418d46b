/*
 * Keeps a list of named playback states and, on each Update, moves the enabled ones forward, poses
 * the object from their clips and then sends the clip events passed in that step. Play switches
 * one state on and the others off; code that holds a state can still enable several, and then the
 * later in the list writes last. Playing, stopping and removing clips bump a shared counter, which
 * Update checks after each event: once it has moved, the state being walked may be gone, so the
 * pass ends there.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  // Copied out first: the clip pointer is moved away in the same call, and the order in which
  // arguments are built is not fixed.
  std::string name = clip->name();
  AddClip(std::move(clip), std::move(name));
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) {
    Log::Warning("animation: no clip given for " + name + " on " + this->name());
    return;
  }
  // Replaced in place, so references to the state stay valid, but its time, speed, wrap mode and
  // enabled flag go back to their defaults: a clip that was playing stops.
  if (AnimationState* s = GetState(name)) {
    *s = AnimationState(std::move(name), std::move(clip));
    return;
  }
  states_.emplace_back(std::move(name), std::move(clip));
}

void Animation::DeclareReferences(References& refs) {
  for (const AnimationState& s : states_)
    if (s.clip())
      for (const AnimationEvent& e : s.clip()->events()) refs.Message(s.name(), gameObject(), e.functionName);
}

void Animation::RemoveClip(std::string_view name) {
  ++generation_;  // an event may remove a clip while Update walks the states
  states_.remove_if([&](const AnimationState& s) { return s.name() == name; });
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  if (clip_ && !GetState(clip_->name())) AddClip(clip_);
}

bool Animation::Play() {
  if (!clip_) {
    Log::WarningOnce("animation:noclip:" + name(), "animation: " + name() + " has no default clip");
    return false;
  }
  return Play(clip_->name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::WarningOnce("animation:clip:" + std::string(name),
                     "animation: " + this->name() + " has no clip " + std::string(name));
    return false;
  }
  ++generation_;
  for (AnimationState& s : states_) {
    if (&s == target) continue;
    s.enabled_ = false;
    s.time_ = 0;
  }
  // Only a stopped target rewinds. SetEnabled, unlike a direct write to enabled_, also sets
  // fromStart_, without which an event at time 0 would not fire.
  if (!target->enabled_) {
    target->time_ = 0;
    target->SetEnabled(true);
  }
  return true;
}

void Animation::Stop() {
  ++generation_;
  for (AnimationState& s : states_) {
    s.enabled_ = false;
    s.time_ = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    ++generation_;
    s->enabled_ = false;
    s->time_ = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const AnimationState& s) { return s.name() == name && s.enabled(); });
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled(); });
}

AnimationState* Animation::GetState(std::string_view name) {
  for (AnimationState& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = GetState(name)) return *s;
  Log::WarningOnce("animation:state:" + std::string(name),
                   "animation: " + this->name() + " has no clip " + std::string(name) + "; its state stays inert");
  // One placeholder serves all unknown names and is reset on each miss, so earlier writes to it
  // are lost. It is not in states_, so Update never plays it.
  missing_ = AnimationState("", nullptr);
  return missing_;
}

WrapMode Animation::Resolve(const AnimationState& s) const {
  if (s.wrapMode() != WrapMode::Default) return s.wrapMode();
  if (s.clip() && s.clip()->wrapMode() != WrapMode::Default) return s.clip()->wrapMode();
  return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

double Animation::WrappedTime(double time, double length, WrapMode mode) {
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop:
      // fmod keeps the sign of its first argument, so a length is added to lift negative times:
      // -0.5 in a clip of 2 seconds gives 1.5.
      return std::fmod(std::fmod(time, length) + length, length);
    case WrapMode::PingPong: {
      const double m = std::fmod(std::fmod(time, 2 * length) + 2 * length, 2 * length);
      // The second half runs back: with length 2, time 3 gives m = 3 and a result of 1.
      return m <= length ? m : 2 * length - m;
    }
    default:
      return std::clamp(time, 0.0, length);
  }
}

void Animation::Sample() {
  for (AnimationState& s : states_)
    if (s.enabled() && s.clip())
      s.clip()->SampleAnimation(*gameObject(), static_cast<float>(WrappedTime(s.time_, s.length(), Resolve(s))));
}

void Animation::OnEnable() {
  if (playAutomatically_ && clip_ && !isPlaying()) Play();
}

void Animation::Update() {
  const unsigned generation = generation_;
  for (AnimationState& s : states_) {
    if (!s.enabled() || !s.clip()) continue;
    const WrapMode mode = Resolve(s);
    const double length = s.length();
    // A state entered this frame fires the events at its start time too.
    const double from = s.fromStart_ ? s.time_ - 1e-9 : s.time_;
    s.fromStart_ = false;
    s.time_ += static_cast<double>(Time::deltaTime()) * s.speed();
    const bool ends = mode == WrapMode::Once && s.time_ >= length;
    // A Once clip is cut at its end: at 1.9 of 2 seconds, a step of 0.3 samples and fires events
    // up to 2, not 2.2.
    const double to = ends ? length : s.time_;
    s.clip()->SampleAnimation(*gameObject(), static_cast<float>(WrappedTime(to, length, mode)));

    const double period = mode == WrapMode::Loop || mode == WrapMode::PingPong ? length : 0;
    // Copy: an event may replace this clip.
    const std::vector<AnimationEvent> events = s.clip()->events();
    for (const AnimationEvent& e : events) {
      // In a looping clip of length 1, a step from 0.5 to 2.5 passes an event at 0.2 twice, at 1.2
      // and 2.2.
      for (int n = AnimationEventPasses(from, to, e.time, period); n > 0; --n) {
        gameObject()->SendMessage(e.functionName);
        if (generation_ != generation) return;  // the event played or stopped a clip
      }
    }
    if (ends) {
      // The rewind is not sampled, so the object keeps the end pose.
      s.enabled_ = false;
      s.time_ = 0;
    }
  }
}

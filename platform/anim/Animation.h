#pragma once
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"

// Legacy clip player: clips by name, one playing at a time through Play,
// each with a state whose normalized time game code reads and sets. Clip
// events call named operations of the object.
class Animation final : public ComponentOf<Animation> {
 public:
  // Adds a clip under its own name.
  void AddClip(std::shared_ptr<AnimationClip> clip);
  // Adds a clip under a name (replacing a clip of that name).
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  // Removes the clip of that name.
  void RemoveClip(std::string_view name);
  // Number of clips.
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Default clip, played by Play() and when enabled if playAutomatically.
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  // Sets the default clip (added under its name when missing).
  void SetClip(std::shared_ptr<AnimationClip> clip);
  // Whether the default clip starts when the component is enabled (on by default).
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
  // Wrap mode for states and clips that leave theirs at Default (Once when Default too).
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Plays the default clip.
  bool Play();
  // Plays the named clip from the start and stops every other; one already playing keeps its time.
  bool Play(std::string_view name);
  // Stops and rewinds every clip.
  void Stop();
  // Stops and rewinds the named clip.
  void Stop(std::string_view name);
  // True while the named clip plays.
  bool IsPlaying(std::string_view name) const;
  // True while any clip plays.
  bool isPlaying() const;
  // The state of a clip; an unknown name gives an inert state (logged once).
  AnimationState& operator[](std::string_view name);
  // The state of a clip, or null.
  AnimationState* GetState(std::string_view name);
  // Poses the object at the current time of every playing clip now.
  void Sample();

  void OnEnable() override;
  void Update() override;
  // Each clip event's operation must reach a component of the object.
  void DeclareReferences(References& refs) override;

 private:
  WrapMode Resolve(const AnimationState& s) const;
  static double WrappedTime(double time, double length, WrapMode mode);

  std::list<AnimationState> states_;  // a list: states handed out by reference stay put
  std::shared_ptr<AnimationClip> clip_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
  AnimationState missing_{"", nullptr};
  unsigned generation_ = 0;  // bumped by Play and Stop, so an event that switches clips ends the pass
};

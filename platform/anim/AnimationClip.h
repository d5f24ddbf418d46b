#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/WrapMode.h"
#include "platform/core/Object.h"

class GameObject;

// Curves that drive properties of an object tree over time, plus events.
// A binding names an object by its path below the animated root ("" for the
// root, "a/b" for a grandchild) and a property: "localPosition.x|y|z",
// "localEulerAngles.x|y|z", "localScale.x|y|z", or any other name, which goes
// to the object's AnimationFloatTarget components.
class AnimationClip final : public Object {
 public:
  // An empty clip; its length grows with its curves and events unless set.
  explicit AnimationClip(std::string name = "", float length = 0);

  // Clip name.
  const std::string& name() const { return name_; }
  // Seconds: the set length, or the last key or event time when longer.
  float length() const;
  void SetLength(float seconds);
  // Wrap mode a legacy Animation uses for this clip by default.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Animates a property of the object at path; replaces an earlier curve of the same binding.
  void SetCurve(std::string relativePath, std::string property, AnimationCurve curve);
  // Calls functionName on the animated object when playback passes time seconds.
  void AddEvent(float time, std::string functionName);
  // Events in time order.
  const std::vector<AnimationEvent>& events() const { return events_; }
  // True when the clip animates nothing.
  bool empty() const { return bindings_.empty(); }

  // Poses root's tree at time seconds of the clip (already wrapped by the caller).
  void SampleAnimation(GameObject& root, float time) const;

 private:
  struct Binding {
    std::string path;
    std::string property;
    AnimationCurve curve;
  };

  float length_ = 0;
  WrapMode wrapMode_ = WrapMode::Default;
  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
};

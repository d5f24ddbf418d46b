/*
 * Holds curves bound to a path and a property, with a time-ordered event list, and poses an object
 * tree from them at a given time. SampleAnimation resolves each path afresh, evaluates the curve
 * and either hands the value straight to components as a named float or collects it per transform,
 * writing the collected channels after the loop. Events are only stored here; the players read and
 * send them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationFloatTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
// Position, Euler and Scale index the rows of Pose's values and set, in that order; Float has no
// row, so it must stay last.
enum class Channel { Position, Euler, Scale, Float };

// Splits "localPosition.x" into its channel and axis (-1 for a named float).
std::pair<Channel, int> Parse(const std::string& property) {
  const auto dot = property.rfind('.');
  if (dot != std::string::npos && dot + 2 == property.size()) {
    const std::string head = property.substr(0, dot);
    // A letter outside xyz yields npos, which turns negative as an int, and the property then
    // counts as a named float. "localPosition.y" gives Position and axis 1.
    const int axis = std::string("xyz").find(property[dot + 1]);
    if (axis >= 0 && axis < 3) {
      if (head == "localPosition" || head == "m_LocalPosition") return {Channel::Position, axis};
      if (head == "localEulerAngles" || head == "localEulerAnglesRaw") return {Channel::Euler, axis};
      if (head == "localScale" || head == "m_LocalScale") return {Channel::Scale, axis};
    }
  }
  return {Channel::Float, -1};
}
}  // namespace

AnimationClip::AnimationClip(std::string name, float length) : length_(std::max(0.0f, length)) {
  name_ = std::move(name);
}

// Worked out afresh on each call: a set length of 1 with a last key at 1.5 and an event at 2 gives
// 2.
float AnimationClip::length() const {
  float l = length_;
  for (const Binding& b : bindings_)
    if (!b.curve.keys().empty()) l = std::max(l, b.curve.keys().back().time);
  for (const AnimationEvent& e : events_) l = std::max(l, e.time);
  return l;
}

void AnimationClip::SetLength(float seconds) { length_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f; }

void AnimationClip::SetCurve(std::string relativePath, std::string property, AnimationCurve curve) {
  // Bindings match by exact text, so two spellings of one channel can coexist; the one added later
  // wins when sampled.
  for (Binding& b : bindings_)
    if (b.path == relativePath && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  bindings_.push_back({std::move(relativePath), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
  if (!std::isfinite(time)) return;
  AnimationEvent e{std::max(0.0f, time), std::move(functionName)};
  // Finds the place after events of equal time, so those fire in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), e,
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events_.insert(it, std::move(e));
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  // Gather each object's channels first and write every transform channel
  // once: rotation read back as Euler angles is not unique, so setting one
  // axis at a time would let the others drift.
  struct Pose {
    Transform* transform;
    glm::vec3 values[3];
    bool set[3][3] = {};
  };
  std::vector<Pose> poses;
  for (const Binding& b : bindings_) {
    Transform* t = b.path.empty() ? root.transform() : root.transform()->Find(b.path);
    if (!t) {
      Log::WarningOnce("anim:path:" + name_ + ":" + b.path,
                       "animation " + name_ + ": no object " + b.path + " under " + root.name());
      continue;
    }
    const float v = b.curve.Evaluate(time);
    const auto [channel, axis] = Parse(b.property);
    if (channel == Channel::Float) {
      // The call below stands before "|| taken" so that every target component gets the value,
      // even after one has accepted it.
      bool taken = false;
      for (const auto& c : t->gameObject()->components())
        if (auto* target = dynamic_cast<AnimationFloatTarget*>(c.get()))
          taken = target->SetAnimatedFloat(b.property, v) || taken;
      if (!taken)
        Log::WarningOnce("anim:prop:" + name_ + ":" + b.property,
                         "animation " + name_ + ": nothing on " + t->gameObject()->name() + " has " + b.property);
      continue;
    }
    auto it = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.transform == t; });
    if (it == poses.end()) {
      // Starts from the transform's current values, so axes without a curve are written back as
      // they were read.
      poses.push_back({t, {t->localPosition(), t->localEulerAngles(), t->localScale()}});
      // push_back may move the vector's contents, which makes the old iterator unusable.
      it = poses.end() - 1;
    }
    const int c = static_cast<int>(channel);
    it->values[c][axis] = v;
    it->set[c][axis] = true;
  }
  for (const Pose& p : poses) {
    auto any = [&](Channel c) {
      const bool* s = p.set[static_cast<int>(c)];
      return s[0] || s[1] || s[2];
    };
    if (any(Channel::Position)) p.transform->SetLocalPosition(p.values[0]);
    if (any(Channel::Euler)) p.transform->SetLocalEulerAngles(p.values[1]);
    if (any(Channel::Scale)) p.transform->SetLocalScale(p.values[2]);
  }
}

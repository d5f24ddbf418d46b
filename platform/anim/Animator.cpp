/*
 * Runs a single-layer state machine in which one state is current and its time is kept as a
 * fraction of its length. Update advances that fraction, poses the object, sends the events passed
 * and then goes on to the state's named successor, if it has one. Switches go through Enter, whose
 * counter tells Update that an event has already changed the state. States are referred to by
 * index, which stays valid because AddState only appends.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"

namespace {
std::string_view ShortName(std::string_view name) {
  const std::string_view prefix = "Base Layer.";
  return name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : name;
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Unsigned bytes keep the hash of non-ASCII names the same whether or not char is signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddState(std::string name, float length, bool loop, std::string next,
                        std::shared_ptr<AnimationClip> clip) {
  if (Find(name) >= 0) {
    Log::Warning("animator: " + this->name() + " already has a state " + name);
    return;
  }
  State s;
  s.fullPath = std::string(kBaseLayer) + "." + name;
  s.hash = StringToHash(name);
  s.fullHash = StringToHash(s.fullPath);
  s.name = std::move(name);
  s.length = std::isfinite(length) ? std::max(0.0f, length) : 0.0f;
  s.loop = loop;
  s.next = std::move(next);
  // State events are kept as fractions of the length, so 1.5 seconds in a state of 3 becomes 0.5;
  // a zero length is left out to avoid dividing by it. They are copies: events added to the clip
  // later do not show up here.
  if (clip && s.length > 0)
    for (const AnimationEvent& e : clip->events()) s.events.push_back({e.time / s.length, e.functionName});
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
  // The first state added becomes the default and is also entered at once.
  if (default_ < 0) default_ = 0;
  if (current_ < 0) Enter(0, 0);
}

void Animator::DeclareReferences(References& refs) {
  for (const State& s : states_)
    for (const AnimationEvent& e : s.events) refs.Message(s.name, gameObject(), e.functionName);
}

int Animator::Find(std::string_view name) const {
  const std::string_view shortName = ShortName(name);
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == shortName) return static_cast<int>(i);
  return -1;
}

int Animator::FindHash(int hash) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash || states_[i].fullHash == hash) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(std::string_view name) const { return Find(name) >= 0; }

void Animator::SetDefaultState(std::string_view name) {
  const int i = Find(name);
  if (i < 0) {
    Log::Warning("animator: " + this->name() + " has no state " + std::string(name) + " to start in");
    return;
  }
  // Takes effect at the next OnEnable; the current state goes on.
  default_ = i;
}

void Animator::AddEvent(std::string_view state, float normalizedTime, std::string operation) {
  const int i = Find(state);
  if (i < 0 || !std::isfinite(normalizedTime)) {
    Log::Warning("animator: " + name() + " cannot add event " + operation + " to state " + std::string(state));
    return;
  }
  // Appended unsorted: Update sends the events of one step in list order, not by time.
  states_[i].events.push_back({normalizedTime, std::move(operation)});
}

bool Animator::CheckLayer(int layer) const {
  if (layer == 0 || layer == -1) return true;
  Log::WarningOnce("animator:layer", "animator: only layer 0 exists; layer " + std::to_string(layer) + " ignored");
  return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!CheckLayer(layer)) return;
  const int i = Find(stateName);
  if (i < 0) {
    Log::WarningOnce("animator:state:" + std::string(stateName),
                     "animator: " + name() + " has no state " + std::string(stateName));
    return;
  }
  // Negative infinity leaves a state that is already current running. A finite time, even 0,
  // restarts it; other non-finite values count as 0.
  if (std::isinf(normalizedTime) && normalizedTime < 0 && i == current_) return;
  Enter(i, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!CheckLayer(layer)) return;
  const int i = FindHash(stateNameHash);
  if (i < 0) {
    Log::WarningOnce("animator:hash:" + std::to_string(stateNameHash),
                     "animator: " + name() + " has no state with hash " + std::to_string(stateNameHash));
    return;
  }
  if (std::isinf(normalizedTime) && normalizedTime < 0 && i == current_) return;
  Enter(i, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
}

void Animator::Enter(int index, double normalizedTime) {
  current_ = index;
  normalized_ = normalizedTime;
  fromStart_ = true;
  ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Another layer only draws a warning; the answer still describes the one layer there is.
  if (layer != 0) CheckLayer(layer);
  if (current_ < 0) return info;
  const State& s = states_[current_];
  info.name = s.name;
  info.fullPath = s.fullPath;
  info.shortNameHash = s.hash;
  info.fullPathHash = s.fullHash;
  info.normalizedTime = static_cast<float>(normalized_);
  info.length = s.length;
  info.speed = speed_;
  info.loop = s.loop;
  return info;
}

void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : 1.0f; }

void Animator::OnEnable() {
  // Enabling again restarts from the default state, whatever was current.
  if (default_ >= 0) Enter(default_, 0);
}

void Animator::Pose(const State& s, double normalizedTime) {
  if (!s.clip) return;
  // When looping, 2.25 poses at 0.25 of the length; otherwise times past the end hold the last
  // pose.
  const double t = s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0, 1.0);
  s.clip->SampleAnimation(*gameObject(), static_cast<float>(t * s.length));
}

void Animator::Update() {
  if (current_ < 0) return;
  const unsigned generation = generation_;
  const State& s = states_[current_];
  const double dt = static_cast<double>(Time::deltaTime()) * speed_;
  // A zero-length state is over as soon as time moves.
  const double advance = s.length > 0 ? dt / s.length : (dt > 0 ? 1.0 : 0.0);
  // A state entered since the last update fires the events at its start time too.
  const double from = fromStart_ ? normalized_ - 1e-9 : normalized_;
  fromStart_ = false;
  double to = normalized_ + advance;
  // Looked up before any event runs, since s refers into the state list that an event may move.
  const int next = !s.loop && !s.next.empty() && to >= 1 ? Find(s.next) : -1;
  // Stopping at 1 gives the end pose and the events up to it: 0.9 plus 0.3 becomes 1, and the
  // excess 0.2 is dropped, as the next state starts at 0.
  if (next >= 0)
    to = 1;
  else if (!s.loop && !s.next.empty() && to >= 1)
    Log::WarningOnce("animator:next:" + s.next, "animator: " + name() + " has no state " + s.next + " to go on to");
  normalized_ = to;
  Pose(s, to);

  // Copy: an event may add states, which moves the state list.
  const std::vector<AnimationEvent> events = s.events;
  const double period = s.loop ? 1.0 : 0.0;
  for (const AnimationEvent& e : events) {
    for (int n = AnimationEventPasses(from, to, e.time, period); n > 0; --n) {
      gameObject()->SendMessage(e.functionName);
      if (generation_ != generation) return;  // the event switched states
    }
  }
  // Reached only if no event switched states, so an event's own Play wins over the successor. The
  // new state is first posed by the next Update.
  if (next >= 0) Enter(next, 0);
}

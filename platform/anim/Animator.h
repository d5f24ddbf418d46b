#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Component.h"

// A state machine of named states on one layer ("Base Layer"). Play switches
// at once (no cross-fades); a one-shot state with a next state moves on when
// it ends, otherwise it stays with its normalized time growing past 1. A
// state may carry a clip that poses the object and events at normalized
// times that call named operations of the object. Enabling the component
// returns it to the default state (the first added unless set).
class Animator final : public ComponentOf<Animator> {
 public:
  // Name of the only layer.
  static constexpr const char* kBaseLayer = "Base Layer";
  // Play's normalizedTime default: from the start, unless the state is already current.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Stable hash of a state name or path.
  static int StringToHash(std::string_view name);

  // Adds a state; next (optional) is entered when a non-looping state ends.
  void AddState(std::string name, float length, bool loop = false, std::string next = {},
                std::shared_ptr<AnimationClip> clip = nullptr);
  // True when a state has that short or full name.
  bool HasState(std::string_view name) const;
  // State entered when the component is enabled.
  void SetDefaultState(std::string_view name);
  // Calls operation on the object each time the state passes normalizedTime (every loop).
  void AddEvent(std::string_view state, float normalizedTime, std::string operation);

  // Switches to a state by short or full name; layer 0 or -1; normalizedTime as kKeepTime or a start fraction.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Same, by StringToHash of the short or full name.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // The current state of a layer (only layer 0 exists).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Playback rate of every state.
  float speed() const { return speed_; }
  void SetSpeed(float speed);

  void OnEnable() override;
  void Update() override;
  // Each event's operation must reach a component of the object.
  void DeclareReferences(References& refs) override;

 private:
  struct State {
    std::string name;
    std::string fullPath;
    int hash = 0;
    int fullHash = 0;
    float length = 0;
    bool loop = false;
    std::string next;
    std::shared_ptr<AnimationClip> clip;
    std::vector<AnimationEvent> events;  // times are normalized
  };
  int Find(std::string_view name) const;
  int FindHash(int hash) const;
  void Enter(int index, double normalizedTime);
  void Pose(const State& s, double normalizedTime);
  bool CheckLayer(int layer) const;

  std::vector<State> states_;
  int current_ = -1;
  int default_ = -1;
  double normalized_ = 0;
  bool fromStart_ = false;
  float speed_ = 1;
  unsigned generation_ = 0;  // bumped on every state change, so an event that switches states ends the pass
};

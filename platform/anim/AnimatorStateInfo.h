#pragma once
#include <string>
#include <string_view>

// A snapshot of an Animator layer's current state.
struct AnimatorStateInfo {
  // Short state name ("die").
  std::string name;
  // Layer-qualified name ("Base Layer.die").
  std::string fullPath;
  // Animator::StringToHash of the short name.
  int shortNameHash = 0;
  // Animator::StringToHash of the full path.
  int fullPathHash = 0;
  // Time over length; the integer part counts loops (above 1 for a finished one-shot state).
  float normalizedTime = 0;
  // State length in seconds.
  float length = 0;
  // Playback rate of the animator.
  float speed = 1;
  // True for a looping state.
  bool loop = false;

  // True when name is the short name or the layer-qualified one.
  bool IsName(std::string_view n) const { return !name.empty() && (n == name || n == fullPath); }
};

#pragma once

// One key of an AnimationCurve: a value at a time with the slopes the curve
// leaves and enters it with (an infinite slope holds the value: a step).
struct Keyframe {
  Keyframe() = default;
  // A key with flat tangents.
  Keyframe(float t, float v) : time(t), value(v) {}
  // A key with given slopes.
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

  // Time of the key.
  float time = 0;
  // Value at the key.
  float value = 0;
  // Slope arriving at the key.
  float inTangent = 0;
  // Slope leaving the key.
  float outTangent = 0;
};

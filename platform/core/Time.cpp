/*
 * Advances the frame clock and swaps deltaTime for the step length during fixed steps.
 */
#include "platform/core/Time.h"

void Time::BeginFrame(float realSeconds) {
  unscaledDelta_ = realSeconds;
  delta_ = realSeconds * timeScale_;
  time_ += delta_;
  realtime_ += realSeconds;
  ++frameCount_;
}

void Time::SetInFixedStep(bool inFixed) {
  inFixed_ = inFixed;
  // Calls must alternate: a second true would save the step as the frame's delta.
  if (inFixed) {
    savedDelta_ = delta_;
    delta_ = fixedDelta_;
  } else {
    delta_ = savedDelta_;
  }
}

void Time::Reset() {
  delta_ = unscaledDelta_ = savedDelta_ = 0;
  time_ = realtime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  fixedDelta_ = 0.02f;
  inFixed_ = false;
}

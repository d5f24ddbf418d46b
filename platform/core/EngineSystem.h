#pragma once

// A service the engine drives at fixed points of the frame (input, physics,
// rendering, audio). Systems are added by the application at start-up, so
// the core knows none of them.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame: read devices.
  virtual void PollInput() {}
  // One fixed step of dt scaled seconds (physics and its contacts).
  virtual void FixedStep(float /*dt*/) {}
  // After the fixed steps of this frame; alpha is the leftover fraction of a step.
  virtual void AfterFixedSteps(float /*alpha*/) {}
  // Draws the frame.
  virtual void Render() {}
  // Just before the active scene's objects are destroyed.
  virtual void OnSceneUnloading() {}
};

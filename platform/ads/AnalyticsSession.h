#pragma once

// The analytics SDK's tracking session as the desktop build has it: it is
// tracked or suspended, and it records nothing (the game sends no events).
class AnalyticsSession final {
 public:
  // Holds tracking while the application is in the background.
  static void Suspend() { suspended_ = true; }
  // Tracks again once the application is back.
  static void Resume() { suspended_ = false; }
  // True while tracking is held.
  static bool suspended() { return suspended_; }

 private:
  static inline bool suspended_ = false;
};

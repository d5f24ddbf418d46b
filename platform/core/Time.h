#pragma once

// Frame time, scaled and real. The engine advances it once per frame; game
// code reads it and sets the time scale.
class Time final {
 public:
  // Scaled seconds of the current frame (0 while the time scale is 0).
  static float deltaTime() { return delta_; }
  // Real seconds of the current frame.
  static float unscaledDeltaTime() { return unscaledDelta_; }
  // Scaled seconds since start-up.
  static double time() { return time_; }
  // Real seconds since start-up (headless: advances by the fixed frame time).
  static double realtimeSinceStartup() { return realtime_; }
  // Frames since start-up.
  static long frameCount() { return frameCount_; }
  // Multiplier of scaled time (0 pauses physics, scaled routines and Invoke).
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Physics step length in scaled seconds.
  static float fixedDeltaTime() { return fixedDelta_; }
  static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
  // True while the engine runs the fixed steps (deltaTime then reads the step).
  static bool inFixedStep() { return inFixed_; }

  // Engine only: starts a frame that lasted realSeconds.
  static void BeginFrame(float realSeconds);
  // Engine only: marks the fixed-step pass.
  static void SetInFixedStep(bool inFixed);
  // Resets every value to start-up (tests, new engine run).
  static void Reset();

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, savedDelta_ = 0;
  static inline double time_ = 0, realtime_ = 0;
  static inline long frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline float fixedDelta_ = 0.02f;
  static inline bool inFixed_ = false;
};

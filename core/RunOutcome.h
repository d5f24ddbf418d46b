#pragma once
#include <string>

// What the run has done so far, for the --until and --summary switches and
// for the bot: the outcome of the last attempt that ended and the figures of
// the current tower. The ball controller writes it; nothing else reads it
// for game rules.
struct RunOutcome {
  enum class Result { None, Win, Fail };

  static inline Result lastResult = Result::None;
  static inline int endedAttempts = 0;
  static inline int score = 0;
  static inline int layers = 0;
  static inline int passed = 0;

  // Records the end of an attempt.
  static void Report(Result result) {
    lastResult = result;
    ++endedAttempts;
  }
  static const char* ResultName(Result r) { return r == Result::Win ? "win" : r == Result::Fail ? "fail" : "none"; }
  static void Reset() {
    lastResult = Result::None;
    endedAttempts = 0;
    score = layers = passed = 0;
  }
};

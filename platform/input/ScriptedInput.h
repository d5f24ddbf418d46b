#pragma once
#include <functional>

#include "platform/input/KeyCode.h"

// Input for tests and the bot: presses, moves and releases in screen pixels
// (origin bottom-left) that enter the same queue as device input, so they
// take effect at the start of the next frame. Steps can be scheduled a number
// of frames ahead, for drags and timed sequences.
class ScriptedInput final {
 public:
  // Puts scripted finger `finger` down at (x, y).
  static void Press(float x, float y, int finger = 0);
  // Moves a finger that is down.
  static void MoveTo(float x, float y, int finger = 0);
  // Lifts a finger where it last was.
  static void Release(int finger = 0);
  // Presses and releases a key (down in one frame, up in the next).
  static void TapKey(KeyCode key);
  // Holds or lets go of a key.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  // Presses the device back key (Escape).
  static void BackKey() { TapKey(KeyCode::Escape); }

  // Runs action at the start of the frame `frames` frames after the next one (0: the next).
  static void After(int frames, std::function<void()> action);
  // Presses at from in the next frame, moves evenly to `to` over `frames` frames, then releases.
  static void Drag(float fromX, float fromY, float toX, float toY, int frames, int finger = 0);
  // True when no scheduled step is waiting.
  static bool idle();
  // Drops scheduled steps and forgets finger positions.
  static void Clear();

  // Engine: runs the steps due in the frame being started.
  static void Advance();
};

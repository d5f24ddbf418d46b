/*
 * Turns scripted presses, moves and keys into InputEvents for Input::Enqueue, either at once or
 * from steps held back for a later frame. After stamps a step with its due frame, and Advance
 * takes out the due steps and runs them as each input frame starts. The steps, the frame counter
 * and the last finger positions live in one shared State.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/input/Input.h"

namespace {
struct Step {
  long frame;
  long order;  // keeps steps of one frame in the order they were scheduled
  std::function<void()> action;
};

struct State {
  long frame = 0;  // input frames started so far
  long order = 0;
  std::vector<Step> steps;
  std::map<int, glm::vec2> fingers;
};

State& S() {
  static State s;
  return s;
}

// Finger numbers start at 0: kScriptedPointer is one above kMousePointer, so finger -1 would share
// the mouse's key.
void Pointer(InputEvent::Type type, glm::vec2 pos, int finger) {
  InputEvent e;
  e.type = type;
  e.pointer = InputEvent::kScriptedPointer + finger;
  e.position = pos;
  Input::Enqueue(e);
}

void Key(InputEvent::Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  Input::Enqueue(e);
}
}  // namespace

void ScriptedInput::Press(float x, float y, int finger) {
  S().fingers[finger] = {x, y};
  Pointer(InputEvent::Type::PointerDown, {x, y}, finger);
}

void ScriptedInput::MoveTo(float x, float y, int finger) {
  S().fingers[finger] = {x, y};
  Pointer(InputEvent::Type::PointerMove, {x, y}, finger);
}

// The position stays in the map after the lift; a finger that was never placed is released at (0,
// 0).
void ScriptedInput::Release(int finger) {
  auto it = S().fingers.find(finger);
  const glm::vec2 pos = it != S().fingers.end() ? it->second : glm::vec2(0, 0);
  Pointer(InputEvent::Type::PointerUp, pos, finger);
}

void ScriptedInput::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInput::PressKey(KeyCode key) { Key(InputEvent::Type::KeyDown, key); }
void ScriptedInput::ReleaseKey(KeyCode key) { Key(InputEvent::Type::KeyUp, key); }

void ScriptedInput::After(int frames, std::function<void()> action) {
  State& s = S();
  s.steps.push_back({s.frame + std::max(0, frames), s.order++, std::move(action)});
}

// At least one move is made, which also keeps the division for t valid. Dragging x from 0 to 100
// over 4 frames presses at 0, moves to 25, 50, 75 and 100, and releases one frame later.
void ScriptedInput::Drag(float fromX, float fromY, float toX, float toY, int frames, int finger) {
  frames = std::max(1, frames);
  After(0, [=] { Press(fromX, fromY, finger); });
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / frames;
    After(i, [=] { MoveTo(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t, finger); });
  }
  After(frames + 1, [=] { Release(finger); });
}

bool ScriptedInput::idle() { return S().steps.empty(); }

void ScriptedInput::Clear() {
  S().steps.clear();
  S().fingers.clear();
}

void ScriptedInput::Advance() {
  State& s = S();
  // Take the due steps out first: a step may schedule more.
  std::vector<Step> due;
  auto split =
      std::stable_partition(s.steps.begin(), s.steps.end(), [&](const Step& st) { return st.frame > s.frame; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(s.steps.end()));
  s.steps.erase(split, s.steps.end());
  std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
  // Counted before the actions run, so After inside a step is relative to the next frame: in frame
  // 5, After(1) is stamped 7.
  ++s.frame;
  for (Step& st : due) st.action();
}

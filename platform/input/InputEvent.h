#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "platform/input/KeyCode.h"

// One raw input happening, queued until the next input frame. Devices (SDL)
// and the scripted source both produce these, so game code cannot tell them apart.
struct InputEvent {
  // What happened.
  enum class Type { PointerDown, PointerMove, PointerUp, HoverMove, ButtonDown, ButtonUp, KeyDown, KeyUp };

  // Pointer key of the mouse's left button contact.
  static constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
  // Pointer key of scripted finger n is kScriptedPointer + n.
  static constexpr std::int64_t kScriptedPointer = kMousePointer + 1;

  Type type = Type::HoverMove;
  // Which contact (pointer events): the mouse, a scripted finger or a device finger id.
  std::int64_t pointer = 0;
  // Screen pixels, origin bottom-left (pointer and hover events).
  glm::vec2 position{0, 0};
  // Mouse button 1 (right) or 2 (middle) for button events.
  int button = 0;
  // Key for key events.
  KeyCode key = KeyCode::None;
};

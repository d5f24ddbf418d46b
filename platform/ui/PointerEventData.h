#pragma once
#include <glm/glm.hpp>

// What a widget learns about the pointer in an event: screen pixels, origin bottom-left.
struct PointerEventData {
  glm::vec2 position{0};       // where the pointer is now
  glm::vec2 pressPosition{0};  // where it went down
  glm::vec2 delta{0};          // movement since the last event
};

#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "platform/render/Rect.h"

class Component;
class Graphic;

// Routes the primary pointer to the UI once per frame, after input is read:
// a press goes to the topmost graphic under the pointer that catches rays
// (reverse drawing order, clipping masks respected) and from there up to the
// first component that takes presses and the first that takes drags. A
// press the UI took is reported through Input::SetPointerOverUI for as long
// as it is held, so game input can leave it alone.
class EventSystem final {
 public:
  // Runs the pointer's down, drag, up and click for this frame.
  static void Process();
  // The topmost graphic under a screen point that catches rays, or null.
  static Graphic* RaycastTop(const glm::vec2& screenPoint);
  // True while a press that the UI took is down (and in its release frame).
  static bool pointerTaken();
  // The component that last took a press and has focus (input fields), or null.
  static Component* currentSelected();
  // Movement in pixels before a press becomes a drag.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);
  // Forgets the press and the focus (tests, scene changes).
  static void Reset();

  // Every active, enabled graphic of the enabled canvases in drawing order,
  // with the clip rectangle its masks give (null: none).
  static void ForEachGraphic(const std::function<void(Graphic&, const Rect* clip)>& visit);
};

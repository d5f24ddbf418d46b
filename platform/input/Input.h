#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

union SDL_Event;

// Per-frame input state with the names game programmers know. It changes
// only at the start of a frame (NewFrame), so every component sees the same
// presses and releases during the frame. A press and a release of one pointer
// or key never land in the same frame: the later one waits a frame, so a
// quick tap still reads as Down in one frame and Up in the next. The primary
// pointer is the first contact down (the left mouse button or the first
// finger); mouse button 0 reports it.
class Input final {
 public:
  // True in the frame the button went down (0: primary pointer, 1: right, 2: middle).
  static bool GetMouseButtonDown(int button);
  // True while the button is held, the frame it went down included.
  static bool GetMouseButton(int button);
  // True in the frame the button was released.
  static bool GetMouseButtonUp(int button);
  // Primary pointer (or mouse hover) position in pixels, origin bottom-left, z = 0.
  static glm::vec3 mousePosition();

  // Fingers on the screen this frame (the mouse's left button counts as one).
  static int touchCount();
  // Touch i of this frame, in finger order; an empty Canceled touch when out of range.
  static Touch GetTouch(int index);
  // All touches of this frame.
  static const std::vector<Touch>& touches();

  // True in the frame the key went down.
  static bool GetKeyDown(KeyCode key);
  // True while the key is held.
  static bool GetKey(KeyCode key);
  // True in the frame the key was released.
  static bool GetKeyUp(KeyCode key);

  // Screen size in pixels (set by the renderer from its window; 720 x 1280 until then).
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
  // Where the screen's picture sits in the window (letterboxing): x, y, width,
  // height in drawable pixels from the lower-left corner. Pointers are mapped
  // through it; an empty area (the default, and after Reset) means the picture fills the window.
  static void SetWindowArea(const glm::vec4& area);
  // A window point as fractions of the window (0..1 from the top-left corner) in screen pixels from the
  // lower left, for a window of that drawable size (none: the picture fills the window). Outside the picture
  // (in the bars) the result lies outside 0..screen size.
  static glm::vec2 WindowToScreen(const glm::vec2& fraction, const glm::vec2& drawableSize);

  // Marks that a UI widget took this frame's pointer, so game input can ignore it; cleared every frame.
  static void SetPointerOverUI(bool over);
  // True when a widget marked the pointer in this frame.
  static bool IsPointerOverUI();

  // Listener id, for RemoveEventListener.
  using ListenerId = int;
  // Receives every SDL event the input system polls (window, text input).
  static ListenerId AddEventListener(std::function<void(const SDL_Event&)> listener);
  static void RemoveEventListener(ListenerId id);
  // Receives the path of every file dropped on the window; removed with RemoveEventListener.
  static ListenerId AddFileDropListener(std::function<void(const std::string& path)> listener);
  // Engine: hands an SDL event to every listener (a listener may remove itself).
  static void DispatchEvent(const SDL_Event& event);

  // Engine: queues a raw event for the next frame.
  static void Enqueue(const InputEvent& event);
  // Engine: runs due scripted steps and turns the queued events into this frame's state.
  static void NewFrame();
  // Forgets every contact, key and queued event; listeners stay with their owners (tests, shutdown).
  static void Reset();
};

#pragma once
#include "platform/core/EngineSystem.h"

union SDL_Event;

// Reads the devices at the start of every frame: while SDL video is up it
// owns SDL_PollEvent, turns quit requests into Application::Quit, hands every
// event to Input's listeners and turns pointer, finger and key events into
// Input's per-frame state. Headless it still runs the scripted input.
class InputSystem final : public EngineSystem {
 public:
  // Adds the system to the engine once; returns it.
  static InputSystem* Install();

  InputSystem() = default;
  ~InputSystem() override;

  // Polls SDL (when video is up) and starts Input's frame.
  void PollInput() override;
  // Turns one SDL event into input (public so tests can feed device events).
  static void Translate(const SDL_Event& event);
};

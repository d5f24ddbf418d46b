#pragma once
#include <SDL_events.h>

#include "platform/render/Rect.h"

class RenderTarget;

// A GL context and the surface its pictures end up on (a window or nothing).
class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;
  // Makes the context current on this thread.
  virtual void MakeCurrent() = 0;
  // Size of the picture to draw, in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Where the picture goes in the window (letterboxing), window pixels from the lower left.
  virtual Rect windowArea() const { return Rect{0, 0, float(width()), float(height())}; }
  // Shows a finished frame (windows swap; offscreen does nothing).
  virtual void Present(const RenderTarget& frame) = 0;
  // True when the GL is OpenGL ES (shaders take "#version 300 es").
  virtual bool isES() const = 0;
  // Window events: resize and close.
  virtual void HandleEvent(const SDL_Event&) {}
  // True when buffer swaps wait for the display's refresh.
  virtual bool vsync() const { return false; }
};

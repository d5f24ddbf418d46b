#pragma once
#include "platform/render/Rect.h"

// Size of the picture the game draws, in pixels (the phone-shaped area of
// the window, or the offscreen target). The renderer keeps it current.
class Screen final {
 public:
  // Picture width in pixels.
  static int width() { return width_; }
  // Picture height in pixels.
  static int height() { return height_; }
  // Where the picture sits in the window, in window pixels from the lower-left
  // corner (letterboxing); equals (0, 0, width, height) offscreen.
  static const Rect& windowArea() { return windowArea_; }
  // Renderer: sets the picture size and its place in the window.
  static void SetSize(int width, int height, const Rect& windowArea);
  // Back to the 720×1280 reference (tests).
  static void Reset();

 private:
  static inline int width_ = 720;
  static inline int height_ = 1280;
  static inline Rect windowArea_{0, 0, 720, 1280};
};

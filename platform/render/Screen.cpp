/*
 * Stores the picture size, raising a width or height below 1 to 1.
 */
#include "platform/render/Screen.h"

void Screen::SetSize(int width, int height, const Rect& windowArea) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  windowArea_ = windowArea;
}

void Screen::Reset() { SetSize(720, 1280, Rect{0, 0, 720, 1280}); }

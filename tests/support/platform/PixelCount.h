#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Color.h"

// Pixels of a 720x1280 RGBA picture in the rectangle [x0, x1) × [y0, y1)
// (origin bottom-left) whose channels are each within tolerance of the colour;
// 0 for a picture of another size.
int CountNear(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1, const Color& c, int tolerance);

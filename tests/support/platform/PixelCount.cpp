/*
 * Counts the pixels in part of a picture that come close to a colour, ignoring alpha.
 */
#include "support/PixelCount.h"

#include <cstdlib>

int CountNear(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1, const Color& c, int tolerance) {
  if (px.size() != 720u * 1280u * 4u) return 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Four bytes a pixel, row by row: (10, 2) starts at (2 * 720 + 10) * 4 = 5800.
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 720 + x) * 4];
      if (std::abs(p[0] - int(c.r * 255)) <= tolerance && std::abs(p[1] - int(c.g * 255)) <= tolerance &&
          std::abs(p[2] - int(c.b * 255)) <= tolerance)
        ++n;
    }
  return n;
}

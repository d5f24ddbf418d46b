#pragma once
#include <glm/glm.hpp>

// An axis-aligned rectangle: x, y of the lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Moves the left edge and keeps the right edge where it is.
  void SetXMin(float v) {
    width += x - v;
    x = v;
  }
  // Moves the bottom edge and keeps the top edge where it is.
  void SetYMin(float v) {
    height += y - v;
    y = v;
  }
  // Moves the right edge and keeps the left edge.
  void SetXMax(float v) { width = v - x; }
  // Moves the top edge and keeps the bottom edge.
  void SetYMax(float v) { height = v - y; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // True when the point lies inside or on the lower-left edges.
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  bool operator==(const Rect&) const = default;
};

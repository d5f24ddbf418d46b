#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Lays out the shown children of a scroll view's content in rows of
// `columns` cells from the top, and makes the content as tall as its rows.
// Children tagged "ignore" keep their own place; the first row starts below
// `top`. A new set of cells scrolls the view back to the top.
class CellGrid : public ComponentOf<CellGrid> {
 public:
  int columns = 2;
  glm::vec2 cellSize{270, 300};
  glm::vec2 spacing{18, 18};
  float top = 16;
  float bottom = 24;

  void LateUpdate() override;

 private:
  // What was laid out last: the number of cells and the first one's id.
  int cells_ = -1;
  std::uint64_t first_ = 0;
};

#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class RectTransform;

// Places the active children of its rectangle in a grid of equal cells: left
// to right, then row under row from the top, as many to a row as the width
// holds, the block of cells centred across it. It places them late in every
// frame, so children added during a frame stand in their cells before the
// frame is drawn; until then a new child keeps the place it was made with.
class GridLayoutGroup final : public ComponentOf<GridLayoutGroup> {
 public:
  // Room kept free inside the rectangle's edges.
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  void LateUpdate() override;
  // Places the children now.
  void Layout();

  // Size every child is given.
  glm::vec2 cellSize() const { return cell_; }
  void SetCellSize(const glm::vec2& size) { cell_ = glm::max(size, glm::vec2(1)); }
  // Gaps between columns (x) and rows (y).
  glm::vec2 spacing() const { return spacing_; }
  void SetSpacing(const glm::vec2& gap) { spacing_ = glm::max(gap, glm::vec2(0)); }
  // Room inside the edges, before the first row and beside the block.
  Padding padding() const { return padding_; }
  void SetPadding(const Padding& p) { padding_ = p; }
  // Cells in a row at the rectangle's present width (at least one).
  int columns() const;
  // Height the active children need in rows, padding included.
  float preferredHeight() const;

 private:
  RectTransform* rect() const;
  int activeChildren() const;

  glm::vec2 cell_{100, 100};
  glm::vec2 spacing_{0, 0};
  Padding padding_;
};

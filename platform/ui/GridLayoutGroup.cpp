/*
 * Derives the column count from the width of the object's rectangle and writes anchors, pivot,
 * size and position into its child rectangles. Changed settings take effect at the next Layout,
 * which LateUpdate runs. The height query shares the column count but moves nothing, so the width
 * must be set before asking for it.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* GridLayoutGroup::rect() const { return dynamic_cast<RectTransform*>(transform()); }

int GridLayoutGroup::activeChildren() const {
  int n = 0;
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf()) ++n;
  return n;
}

int GridLayoutGroup::columns() const {
  const RectTransform* self = rect();
  if (!self) return 1;
  const float inner = self->size().x - padding_.left - padding_.right;
  // n cells have n - 1 gaps, hence the gap added to the width: 320 wide with cells of 100 and gaps
  // of 10 gives 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / (cell_.x + spacing_.x))));
}

float GridLayoutGroup::preferredHeight() const {
  const int n = activeChildren();
  const int cols = columns();
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
  const int rows = (n + cols - 1) / cols;
  const float cells = rows > 0 ? static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * spacing_.y : 0;
  return padding_.top + cells + padding_.bottom;
}

void GridLayoutGroup::LateUpdate() { Layout(); }

// Every setter below compares first: placing a rectangle lays its subtree out
// again, which a grid that stands still must not pay for every frame.
void GridLayoutGroup::Layout() {
  const RectTransform* self = rect();
  if (!self) return;
  // A single short row is centred by its own width; at least 1 keeps the division below valid.
  const int cols = std::min(columns(), std::max(1, activeChildren()));
  const float inner = self->size().x - padding_.left - padding_.right;
  const float block = static_cast<float>(cols) * cell_.x + static_cast<float>(cols - 1) * spacing_.x;
  const float left = padding_.left + std::max(0.0f, (inner - block) / 2);
  const glm::vec2 corner{0, 1};
  int index = 0;
  for (Transform* child : transform()->children()) {
    auto* cell = dynamic_cast<RectTransform*>(child);
    if (!cell || !cell->gameObject()->activeSelf()) continue;
    const int col = index % cols, row = index / cols;
    ++index;
    if (cell->anchorMin() != corner || cell->anchorMax() != corner) cell->SetAnchors(corner, corner);
    if (cell->pivot() != corner) cell->SetPivot(corner);
    if (cell->sizeDelta() != cell_) cell->SetSizeDelta(cell_);
    // Cells hang from the top-left corner with y pointing up, so lower rows are more negative.
    const glm::vec2 place{left + static_cast<float>(col) * (cell_.x + spacing_.x),
                          -(padding_.top + static_cast<float>(row) * (cell_.y + spacing_.y))};
    if (cell->anchoredPosition() != place) cell->SetAnchoredPosition(place);
  }
}

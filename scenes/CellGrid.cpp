/*
 * Gathers the shown cells each frame but lays them out only when their number or the first one's
 * id has changed. Other edits to cells or settings wait for such a change.
 */
#include "scenes/CellGrid.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void CellGrid::LateUpdate() {
  std::vector<RectTransform*> cells;
  for (Transform* child : transform()->children()) {
    GameObject* object = child->gameObject();
    if (!object->activeSelf() || object->CompareTag("ignore")) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child)) cells.push_back(rt);
  }
  const std::uint64_t first = cells.empty() ? 0 : cells.front()->gameObject()->GetInstanceID();
  if (static_cast<int>(cells.size()) == cells_ && first == first_) return;
  // Compared before first_ is overwritten; cells appended behind the same first one keep the
  // scroll position.
  const bool newSet = first != first_;
  cells_ = static_cast<int>(cells.size());
  first_ = first;

  const int cols = columns > 0 ? columns : 1;
  const float rowStep = cellSize.y + spacing.y;
  const float colStep = cellSize.x + spacing.x;
  for (int i = 0; i < cells_; ++i) {
    RectTransform* cell = cells[static_cast<std::size_t>(i)];
    const int row = i / cols, col = i % cols;
    cell->SetAnchors({0.5f, 1}, {0.5f, 1});
    cell->SetSizeDelta(cellSize);
    // Columns spread evenly about the middle: with the defaults, colStep is 288 and two columns
    // land at -144 and 144.
    cell->SetAnchoredPosition({(static_cast<float>(col) - static_cast<float>(cols - 1) / 2) * colStep,
                               -top - row * rowStep - cellSize.y / 2});
  }
  auto* content = dynamic_cast<RectTransform*>(transform());
  if (!content) return;
  // Rounds up, so 5 cells in 2 columns take 3 rows.
  const int rows = (cells_ + cols - 1) / cols;
  const float height = top + bottom + (rows > 0 ? rows * rowStep - spacing.y : 0);
  content->SetSizeDelta({content->sizeDelta().x, height});
  if (newSet) content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

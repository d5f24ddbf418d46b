/*
 * Walks the shown children every frame with a running y, writing a position or height only where
 * it differs.
 */
#include "scenes/CellStack.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void CellStack::LateUpdate() {
  float y = -padding;
  bool any = false;
  for (Transform* child : transform()->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    auto* cell = child->gameObject()->GetComponent<RectTransform>();
    if (!cell) continue;
    if (cell->anchoredPosition().y != y) cell->SetAnchoredPosition({cell->anchoredPosition().x, y});
    y -= cell->size().y + spacing;
    any = true;
  }
  if (!fitHeight) return;
  auto* self = GetComponent<RectTransform>();
  // Drops the gap counted after the last child: padding 10, spacing 5 and two 100 tall children
  // give 220 - 5 + 10 = 225.
  const float height = any ? -y - spacing + padding : 2 * padding;
  if (self && self->sizeDelta().y != height) self->SetSizeDelta({self->sizeDelta().x, height});
}

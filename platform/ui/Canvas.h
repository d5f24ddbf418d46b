#pragma once
#include <vector>

#include "platform/core/Component.h"

class RectTransform;

// The root of a screen-space UI tree, drawn over the 3D scene. Its rectangle
// covers the screen (divided by the CanvasScaler's scale when there is one),
// its children draw in hierarchy order, and canvases draw by sorting order,
// then in the order they were enabled. A canvas below another canvas is part
// of that one's tree.
class Canvas final : public ComponentOf<Canvas> {
 public:
  void OnEnable() override;

  // Canvases with a higher order draw later (on top).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Pixels per canvas unit as last fitted.
  float scaleFactor() const { return scale_; }
  // The canvas's rectangle, null when the object was not made with a RectTransform.
  RectTransform* rectTransform() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;

  // Sizes the root rectangle to a screen; lays the tree out again only when
  // the screen or the scale changed.
  void FitToScreen(int width, int height);

  // Enabled root canvases on active objects, in drawing order.
  static std::vector<Canvas*> RootCanvases();

 private:
  int sortingOrder_ = 0;
  float scale_ = 1;
  int fittedWidth_ = -1, fittedHeight_ = -1;
  unsigned long enableOrder_ = 0;
};

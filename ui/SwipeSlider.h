#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Scrollbar;

// A page slider over its object's children, driven by a scroll bar: while
// the pointer is held the bar follows the finger, once released it eases to
// the page whose catch zone holds the last position, and the page in front
// grows to full size while the others shrink to 0.8. The easing moves a fixed
// share per frame, so it follows the frame rate.
class SwipeSlider : public ComponentOf<SwipeSlider> {
 public:
  Ref<Scrollbar> scrollbar;
  // Bar value at the last frame the pointer was held (or moved by NextList / PreviousList).
  float scroll_pos = 0;
  // Page values: page i of n sits at i / (n - 1).
  std::vector<float> pos;
  // Page counter the arrows and swipes move.
  int step = 1;

  SwipeSlider();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // One page on, unless the bar is already at the end.
  void NextList();
  // One page back, unless the bar is already at the start.
  void PreviousList();

 private:
  void EaseScales(float distance);
};

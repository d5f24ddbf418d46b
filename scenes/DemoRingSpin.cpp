#include "scenes/DemoRingSpin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

void DemoRingSpin::Update() {
  if (Input::GetMouseButton(0)) {
    const float x = Input::mousePosition().x;
    // The ring's near side follows the finger: a drag to the right turns it anticlockwise seen from above.
    if (dragging_) transform()->Rotate({0, 1, 0}, -(x - lastX_) * degreesPerPixel, true);
    lastX_ = x;
    dragging_ = true;
    return;
  }
  dragging_ = false;
  transform()->Rotate({0, 1, 0}, idleSpeed * Time::deltaTime(), true);
}

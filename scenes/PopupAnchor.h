#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Keeps the spawn point of the score pop-ups (its object, the pop-up list's)
// just right of the ball as the camera shows it, so a pop-up starts beside the
// ball wherever the ball is on screen: on the follow line for a pass, higher
// up when a boost breaks layers while the ball still rises. Pop-ups already
// up stay where they are on screen.
class PopupAnchor final : public ComponentOf<PopupAnchor> {
 public:
  // The ball the pop-ups go beside.
  Ref<GameObject> ball;
  // Canvas units from the ball's centre to the pop-ups' left edge: clear of the ball on every screen.
  float gap = 48;

  void DeclareReferences(References& refs) override;
  // Late, once the camera has followed the ball this frame.
  void LateUpdate() override;
};

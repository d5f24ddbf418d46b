#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows `mark` (a lock) over a button while it cannot be pressed, and `open`
// while it can, so a locked level reads as locked and not only as greyed out.
class LockMark : public ComponentOf<LockMark> {
 public:
  Ref<GameObject> mark;
  Ref<GameObject> open;

  void OnEnable() override;
  void LateUpdate() override;
  void DeclareReferences(References& refs) override;

 private:
  void Follow();
  int shown_ = -1;
};

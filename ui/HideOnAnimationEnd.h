#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animation;

// Hides and destroys its object once its clip has played through: when the
// normalized time reaches 1, or falls back to 0 after it had started. A clip
// that never starts leaves the object alone. A pop-up list on the parent
// (score or reward icons) forgets the object first, so the list never holds a dead entry.
class HideOnAnimationEnd : public ComponentOf<HideOnAnimationEnd> {
 public:
  Ref<Animation> anim;
  std::string strName;
  // The clip has been seen running (normalized time not 0).
  bool isPlay = false;

  void Update() override;
  void DeclareReferences(References& refs) override;
};

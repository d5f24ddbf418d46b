#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// Writes the stage caption before play: "Level N" for the level about to be
// played, or the hell stage's number in hell mode (Base writes the stage's
// own name there when it builds it, and the bonus caption of a reward stage
// when it loads).
class StageCaption : public ComponentOf<StageCaption> {
 public:
  Ref<Text> label;

  void Start() override;
  void DeclareReferences(References& refs) override;
};

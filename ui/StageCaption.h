#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// Writes the stage caption before play: "Level N" for the level about to be
// played, or the hell stage's number in hell mode (Base writes the stage's
// own name there when it builds it).
class StageCaption : public ComponentOf<StageCaption> {
 public:
  Ref<Text> label;

  void Start() override;
  void DeclareReferences(References& refs) override;
};

#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// One row of the hell-stage list: the stage's row of the hell table, its
// best progress, name and description.
class StageCell : public ComponentOf<StageCell> {
 public:
  int id = 0;
  Ref<Text> rate;
  Ref<Text> name;
  Ref<Text> desc;

  void DeclareReferences(References& refs) override;
};

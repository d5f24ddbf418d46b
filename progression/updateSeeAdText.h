#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// The gift shop's count of advertisement views: "used/allowed" for this run.
class updateSeeAdText : public ComponentOf<updateSeeAdText> {
 public:
  Ref<Text> text;

  void Update() override;
  void DeclareReferences(References& refs) override;
};

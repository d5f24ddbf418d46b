#pragma once
#include "platform/core/Component.h"

// The spinning disc of the song list: one degree clockwise about the view axis per frame.
class CDRotate : public ComponentOf<CDRotate> {
 public:
  void Update() override;
};

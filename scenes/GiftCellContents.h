#pragma once
#include "platform/core/Component.h"

// A gift cell whose row grants several rewards shows only the first one's
// icon and no amount: this lists every reward with its amount in the cell's
// "contents" strip, so the player sees what the bundle holds.
class GiftCellContents : public ComponentOf<GiftCellContents> {
 public:
  static constexpr const char* kStrip = "contents";
  void Start() override;
};

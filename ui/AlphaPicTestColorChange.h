#pragma once
#include "platform/core/Component.h"

class Transform;

// Debugging aid for artwork: lists the images of a subtree whose colour has
// no red at all, which usually means a colour was set by mistake.
class AlphaPicTestColorChange : public ComponentOf<AlphaPicTestColorChange> {
 public:
  AlphaPicTestColorChange();
  // Walks root's subtree depth first and logs "AlphaPicTest:" + name for each child whose image has red exactly 0.
  void Test(Transform* root);
  // Test over its own object (the operation buttons reach).
  void TestSelf();
};

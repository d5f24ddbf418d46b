/*
 * Logs matches while walking down from a start transform, which is itself not checked.
 */
#include "ui/AlphaPicTestColorChange.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/Debug.h"

AlphaPicTestColorChange::AlphaPicTestColorChange() { RegisterOperation("Test", &AlphaPicTestColorChange::TestSelf); }

void AlphaPicTestColorChange::TestSelf() { Test(transform()); }

void AlphaPicTestColorChange::Test(Transform* root) {
  if (!root) return;
  for (Transform* child : root->children()) {
    if (auto* image = child->gameObject()->GetComponent<Image>(); image && image->color().r == 0)
      Debug::Log("AlphaPicTest:" + child->gameObject()->name());
    // Descends even when the child has no image, since deeper objects may have one.
    Test(child);
  }
}

#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows its targets each time its own object is shown while the round waits
// to start. The main-menu layer carries it for its button group: opening a
// second box hides the group, and closing the box shows only the layer, which
// would leave the menu without its buttons until the scene reloads.
class ShowOnEnable : public ComponentOf<ShowOnEnable> {
 public:
  std::vector<Ref<GameObject>> targets;

  void OnEnable() override;
  void DeclareReferences(References& refs) override;
};

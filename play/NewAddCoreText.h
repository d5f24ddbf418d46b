#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The score pop-ups: each AddText shows "+n" from the pop-up template as a
// child of this object; at most three stay alive, the oldest going first,
// and each removes itself when its animation ends (HideOnAnimationEnd).
class NewAddCoreText : public ComponentOf<NewAddCoreText> {
 public:
  static constexpr std::size_t kMaxAlive = 3;

  // The pop-up template; it carries a Text somewhere in its tree.
  Ref<GameObject> popupTemplate;
  // Live pop-ups, oldest first.
  std::vector<Ref<GameObject>> _ListAddScore;

  void DeclareReferences(References& refs) override;

  // Shows a pop-up reading "+" and nScore.
  void AddText(int nScore);
  // Forgets a pop-up that is going away by itself.
  void Remove(GameObject* popup);
};

#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The score pop-ups: each AddText shows "+n" from the pop-up template as a
// child of this object; at most three stay alive, the oldest going first,
// and each removes itself when its animation ends (HideOnAnimationEnd). A
// new pop-up starts where the last one did; with minGap set, the older ones
// still close above that spot move up out of its way, so a quick run of
// passes reads as a column of numbers instead of one blot.
class NewAddCoreText : public ComponentOf<NewAddCoreText> {
 public:
  static constexpr std::size_t kMaxAlive = 3;

  // Least height, in this object's units, between the labels of two pop-ups that follow each other;
  // 0 lets them overlap.
  float minGap = 0;

  // The pop-up template; it carries a Text somewhere in its tree.
  Ref<GameObject> popupTemplate;
  // Live pop-ups, oldest first.
  std::vector<Ref<GameObject>> _ListAddScore;

  void DeclareReferences(References& refs) override;

  // Shows a pop-up reading "+" and nScore.
  void AddText(int nScore);
  // Forgets a pop-up that is going away by itself.
  void Remove(GameObject* popup);

 private:
  void MakeRoom(GameObject* newest);
  float LabelHeight(GameObject* popup) const;
};

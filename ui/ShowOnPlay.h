#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows the in-game bars once, the first frame a built level is in play
// (from the menu's Play or a won level's direct start), and the first-play
// hint with them while the stored "isFirstPlay" is not 0. Later hides (fail,
// pause, win) belong to the round logic; this never shows anything again.
class ShowOnPlay : public ComponentOf<ShowOnPlay> {
 public:
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> firstPlayHint;

  void Update() override;
  void DeclareReferences(References& refs) override;
  // True once the bars were shown.
  bool done() const { return done_; }

 private:
  bool done_ = false;
};

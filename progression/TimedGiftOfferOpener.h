#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Puts the limited-time offer panel up on the main menu once per scene load
// while the offer is open (its time has started and it has not ended). It
// looks in the first frame, after every start step has run: the level
// manager's start is what opens the offer's time.
class TimedGiftOfferOpener : public ComponentOf<TimedGiftOfferOpener> {
 public:
  // The offer panel (it carries the TimeCountDownShowGift).
  Ref<GameObject> panel;

  void Update() override;
  void DeclareReferences(References& refs) override;
};

#include "progression/TimedGiftOfferOpener.h"

#include "platform/core/References.h"
#include "play/mc.h"
#include "progression/TimeCountDownShowGift.h"

void TimedGiftOfferOpener::DeclareReferences(References& refs) { refs.Field("panel", panel, References::kRequired); }

// Only on a menu that waits for the player: a won level that goes straight on
// to the next one has no menu to show it over.
void TimedGiftOfferOpener::Update() {
  SetEnabled(false);
  if (mc::stat != mc::WAITTING || !TimeCountDownShowGift::OfferOpen()) return;
  if (GameObject* offer = panel.get()) offer->SetActive(true);
}

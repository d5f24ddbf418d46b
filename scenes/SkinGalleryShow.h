#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Bounces one skin model of the skin gallery on its plate and plays the
// skin's bursts as it lands, the way the ball shows them in play.
class SkinGalleryShow : public ComponentOf<SkinGalleryShow> {
 public:
  // Seconds of one bounce.
  static constexpr float kPeriod = 0.9f;

  Ref<GameObject> model;
  // Played in turn, one per landing, at the model's feet.
  std::vector<Ref<GameObject>> bursts;
  float height = 1;
  float phase = 0;

  void Update() override;
  void DeclareReferences(References& refs) override;

 private:
  int landings_ = -1;
};

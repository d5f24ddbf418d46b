/*
 * Sets the bar's fill every frame from the ball's platform index, skipping the frame while bar,
 * tower or ball is missing.
 */
#include "scenes/HudProgress.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Image.h"
#include "play/mc.h"
#include "tower/Base.h"

void HudProgress::RemapReferences(const CloneMap& map) { map.Remap(fill); }

void HudProgress::Update() {
  Image* image = fill.get();
  Base* base = Base::Instance();
  mc* ball = mc::Instance();
  if (!image || !base || !ball) return;
  const std::size_t n = base->platforms.size();
  // Index 5 of 11 platforms gives 0.5. Below two platforms n - 1 would be zero or wrap around, so
  // the bar is empty.
  image->SetFillAmount(n >= 2 ? static_cast<float>(ball->currentPlayformId) / static_cast<float>(n - 1) : 0.0f);
}

/*
 * Scales the direct children of its transform along one shared curve. Restart zeroes the clock and
 * applies it at once; Update adds unscaled time and applies again until Apply finds every child
 * done.
 */
#include "ui/PanelEntrance.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// One curve for every child: each reads it at its own progress.
auto& Curve() {
  // Apply seeks by a fraction from 0 to 1, so the 1000 does not set the speed; duration does.
  static auto curve = tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::backOut);
  return curve;
}
}  // namespace

PanelEntrance::PanelEntrance() { RegisterOperation("Restart", &PanelEntrance::Restart); }

void PanelEntrance::OnEnable() { Restart(); }

void PanelEntrance::Restart() {
  elapsed_ = 0;
  finished_ = false;
  // Applied right away so that the children start at scale 0 instead of waiting for the next
  // Update.
  Apply();
}

void PanelEntrance::Update() {
  if (finished_) return;
  elapsed_ += Time::unscaledDeltaTime();
  Apply();
}

void PanelEntrance::Apply() {
  const int children = transform()->childCount();
  bool done = true;
  for (int i = 0; i < children; ++i) {
    // With the default values child 5 starts at 5 * 0.012 = 0.06 s and is full size at 0.38 s; the
    // clamp holds it at 0 before and at 1 after.
    const float progress = std::clamp((elapsed_ - stagger * static_cast<float>(i)) / duration, 0.0f, 1.0f);
    if (progress < 1) done = false;
    const float scale = Curve().seek(progress);
    transform()->GetChild(i)->SetLocalScale({scale, scale, 1});
  }
  finished_ = done;
}

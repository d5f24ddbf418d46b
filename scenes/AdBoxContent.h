#pragma once

class UI;

// The game scene's ad box: a dimmed screen with a card that says an ad is
// loading, a turning ring the UI uses as the wait timer, and a close button.
// The UI looks up "revive2/ADLOAD" and "revive2/CIRCLE" under it by name.
class AdBoxContent final {
 public:
  // Builds the box (hidden) on its own canvas and sets the UI's reference to it.
  static void Build(UI& ui);
  // Sorting order of its canvas: above the message box, since an ad answers what the box asked.
  static constexpr int kSortingOrder = 25;
  // Atlas name of the ring picture the box generates.
  static constexpr const char* kRingSprite = "ad_ring";
};

#pragma once

class mc;

// The layer the reward icons fly on: the canvas named mc::kIconCanvas, above every
// screen and box, and the flying icon's template under it (hidden), with the
// revive-token, spirit and ticket pictures. The icon starts in the middle of
// the screen and flies to the counter of what was paid or won.
class RewardFlight final {
 public:
  // Builds the canvas and the template and hands the template to the ball controller.
  static void Build(mc& ball);
  // Above the ad box, so an icon is never hidden under the screen it flies from.
  static constexpr int kSortingOrder = 30;
  static constexpr float kIconSize = 96;
};

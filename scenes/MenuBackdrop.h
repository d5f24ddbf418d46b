#pragma once
#include <glm/glm.hpp>

// What the menu scenes show behind their screens: the deep purple of the
// game's boxes and a short tower of ring layers turning slowly with the ball
// resting on top, so the menus look like the game they lead to. The tower
// stands at `tower` in viewport terms (0..1 across, 0..1 up) and is drawn
// `scale` times its height on a 720×1280 screen.
class MenuBackdrop final {
 public:
  static void Build(glm::vec2 tower, float scale);
  // A camera that only clears to the backdrop colour, for screens that cover everything.
  static void BuildPlain();
};

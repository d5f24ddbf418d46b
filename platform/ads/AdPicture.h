#pragma once
#include <memory>

class Sprite;

// The picture of a simulated ad: a sky, a sun and rolling hills in colours
// drawn from the seed, so two ads in a row look different while a run
// repeats picture for picture.
class AdPicture final {
 public:
  // A width × height picture for seed.
  static std::shared_ptr<Sprite> Make(int width, int height, unsigned seed);
};

#pragma once
#include <memory>
#include <vector>

class Sprite;

// The backgrounds a gift cell can ask for by index (the UI's UIIMGS): 1 a
// warm burst for the best bundles, 2 a blue field with a big play button for
// the video offers, 3 a starry violet glow for the skins. Entry 0 is the
// plain cell and is never drawn. Drawn once and kept in the sprite atlas.
class GiftShopPictures final {
 public:
  static constexpr int kBest = 1;
  static constexpr int kVideo = 2;
  static constexpr int kSkin = 3;
  // All of them, by index.
  static std::vector<std::shared_ptr<Sprite>> All();
};

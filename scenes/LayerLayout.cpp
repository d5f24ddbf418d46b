#include "scenes/LayerLayout.h"

#include <algorithm>

#include "scenes/TowerContent.h"

namespace {
// Gaps narrow and hazards spread with the tier: the early tiers open two or
// three slots with at most one hazard far from them, the late ones leave a
// single slot flanked by hazards. Every pattern opens on the front slot or
// right beside it: the first layer of a level is placed unturned, so its
// gap faces the player. All of them share that turn, so the hand-made
// stages, whose angles line one pattern's gap up with the next, still line up.
const std::vector<std::vector<LayerLayout>>& Tiers() {
  static const std::vector<std::vector<LayerLayout>> tiers = {
      {LayerLayout("......___..."), LayerLayout("......__...."), LayerLayout("..X...__...."),
       LayerLayout("__...._....."), LayerLayout("_.....__..._")},
      {LayerLayout("......__...X"), LayerLayout("...X.._...._"), LayerLayout("...X..__..X."),
       LayerLayout("__...._.X..."), LayerLayout("..X...__....")},
      {LayerLayout(".X...._..X.."), LayerLayout("X...X.__.X.."), LayerLayout("..X..._...X_"),
       LayerLayout(".X..X._X...."), LayerLayout("......__..XX")},
      {LayerLayout(".X...._X..X."), LayerLayout("._.X.._.XX.."), LayerLayout("XX....X_X..."),
       LayerLayout(".X..X._..X.X"), LayerLayout("X...X.__X..X")},
      {LayerLayout("..X...X_X..X"), LayerLayout(".X..X._XX..X"), LayerLayout("X..X..X_.X.X"),
       LayerLayout("_X.X.X_X.X.."), LayerLayout("XXX...X__X..")},
      {LayerLayout(".X.X..X_X.XX"), LayerLayout("XX.X.XX_XX.."), LayerLayout("X_XX.X_XX.X."),
       LayerLayout("X.X.XXX_X.X."), LayerLayout("..XXX.X_.XXX"), LayerLayout("X..XX.XX_XX.")},
  };
  return tiers;
}
}  // namespace

LayerLayout::LayerLayout(std::string pattern) : pattern_(std::move(pattern)) {
  pattern_.resize(TowerContent::kSlots, '.');
}

LayerLayout::Slot LayerLayout::At(int slot) const {
  const int n = TowerContent::kSlots;
  switch (pattern_[((slot % n) + n) % n]) {
    case 'X':
      return Slot::Hazard;
    case '_':
      return Slot::Gap;
    default:
      return Slot::Piece;
  }
}

int LayerLayout::Count(Slot kind) const {
  int count = 0;
  for (int s = 0; s < TowerContent::kSlots; ++s) count += At(s) == kind;
  return count;
}

float LayerLayout::HazardShare() const {
  const int pieces = Count(Slot::Piece) + Count(Slot::Hazard);
  return pieces ? static_cast<float>(Count(Slot::Hazard)) / pieces : 0.0f;
}

const std::vector<LayerLayout>& LayerLayout::ForTier(int tier) {
  static const std::vector<LayerLayout> none;
  return tier >= 1 && tier <= static_cast<int>(Tiers().size()) ? Tiers()[tier - 1] : none;
}

// The ball rests on the front slot before the tower is built, so the gap sits
// one slot to the player's left of it: in view, and a short drag to the right
// away. It lines up with the front gaps of most first-tier patterns, so the
// first drop usually falls through the first layer as well.
const LayerLayout& LayerLayout::FirstPlatform() {
  static const LayerLayout first("......._....");
  return first;
}

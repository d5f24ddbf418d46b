#include "scenes/LayerLayout.h"

#include <algorithm>

#include "scenes/TowerContent.h"

namespace {
// Gaps narrow and hazards spread with the tier: the early tiers open two or
// three slots with at most one hazard far from them, the late ones leave a
// single slot flanked by hazards.
const std::vector<std::vector<LayerLayout>>& Tiers() {
  static const std::vector<std::vector<LayerLayout>> tiers = {
      {LayerLayout("___........."), LayerLayout("__.........."), LayerLayout("__......X..."),
       LayerLayout("_.....__...."), LayerLayout("__...__.....")},
      {LayerLayout("__...X......"), LayerLayout("_...._...X.."), LayerLayout("__..X....X.."),
       LayerLayout("_.X...__...."), LayerLayout("__......X...")},
      {LayerLayout("_..X...X...."), LayerLayout("__.X..X...X."), LayerLayout("_...X_..X..."),
       LayerLayout("_X.....X..X."), LayerLayout("__..XX......")},
      {LayerLayout("_X..X..X...."), LayerLayout("_.XX..._.X.."), LayerLayout("X_X...XX...."),
       LayerLayout("_..X.X.X..X."), LayerLayout("__X..XX...X.")},
      {LayerLayout("X_X..X..X..."), LayerLayout("_XX..X.X..X."), LayerLayout("X_.X.XX..X.."),
       LayerLayout("_X.X.._X.X.X"), LayerLayout("X__X..XXX...")},
      {LayerLayout("X_X.XX.X.X.."), LayerLayout("X_XX..XX.X.X"), LayerLayout("_XX.X.X_XX.X"),
       LayerLayout("X_X.X.X.X.XX"), LayerLayout("X_.XXX..XXX."), LayerLayout("XX_XX.X..XX.")},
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

const LayerLayout& LayerLayout::FirstPlatform() {
  static const LayerLayout first("_...........");
  return first;
}

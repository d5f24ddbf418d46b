#pragma once
#include <memory>
#include <vector>

#include "platform/render/Material.h"

class colorManager;

// The colour schemes: the shared materials that ball, ring pieces, column,
// hazards and background are drawn with, and the ten-entry palettes whose
// entries the colour manager copies onto them. The shared materials live for
// the whole process, so they keep the last copied colours across scenes.
class PaletteContent final {
 public:
  // Entries in every palette (the level tables produce indexes 0 to 9).
  static constexpr int kEntries = 10;

  // The shared materials, created on first use.
  struct Shared {
    std::shared_ptr<Material> ball, ballTransparent, ballSuper;
    std::shared_ptr<Material> platform, column, hazard, background;
    std::shared_ptr<Material> trail, trailGlobal;
  };
  static const Shared& Refs();

  // Palettes of reference colours ("_Color" and "_SpecColor"), kEntries each.
  static const std::vector<std::shared_ptr<Material>>& Ball();
  static const std::vector<std::shared_ptr<Material>>& Platform();
  static const std::vector<std::shared_ptr<Material>>& Column();
  static const std::vector<std::shared_ptr<Material>>& Hazard();
  static const std::vector<std::shared_ptr<Material>>& Background();

  // Gives a colour manager the shared materials and palettes.
  static void Fill(colorManager& manager);
};

#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/Material.h"

// The tower content's own shared materials, one per piece tag, used until the
// level construction re-skins the pieces with the current theme's materials.
// Decorations and pickups are painted by vertex colour, so theirs are white.
class LayerMaterials final {
 public:
  static constexpr Color kPiece{1.0f, 0.55f, 0.16f, 1};
  static constexpr Color kHazard{0.50f, 0.03f, 0.10f, 1};
  static constexpr Color kChenshi{0.45f, 0.62f, 0.95f, 1};
  static constexpr Color kFinishLight{0.98f, 0.96f, 0.9f, 1};
  static constexpr Color kFinishGold{1.0f, 0.78f, 0.12f, 1};

  // The shared material for a piece or decoration tag ("Untagged", "Fail", "chenshi", "Finish", …).
  static std::shared_ptr<Material> ForTag(std::string_view tag);
  // The finish platform's second checker colour.
  static std::shared_ptr<Material> FinishAlternate();
};

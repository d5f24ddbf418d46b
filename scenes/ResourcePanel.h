#pragma once

class Transform;

// The resource panel, a second box of the game scene: three free offers of
// spirit, coins or revive tokens (TiliAddChild with its BuyConfig), opened
// from the menu's currency chips. Laid out for 720×1280 like the other boxes.
class ResourcePanel final {
 public:
  // Name of the cell template.
  static constexpr const char* kCellTemplate = "ResourceCell";
  // Builds the box (hidden, named InfoBoxes::kResourceBox) under container.
  static void Build(Transform* container);
};

#pragma once

class UI;

// The game scene's smaller boxes, each a dimmed screen with a card and a
// close button, laid out for 720×1280 and handed to the UI controller: the
// skin-progress popup with a preview of every skin, the hell-mode box with
// the ticket count and the stage list, the power-up, skin-chance and skin
// info cards, and the second boxes (gift shop, resource panel) under one
// container. All start hidden.
class InfoBoxes final {
 public:
  // Builds the boxes on their own canvas and sets the UI's references to them.
  static void Build(UI& ui);
  // Sorting order of their canvas: above the outcome screens, below the message box.
  static constexpr int kSortingOrder = 15;
  // Names of the second boxes under UI::secondFuncBox.
  static constexpr const char* kGiftBox = "GiftBox";
  static constexpr const char* kResourceBox = "ResourceBox";
};

#pragma once

class UI;

// The game scene's message box: a dimmed screen with a rounded card holding
// a title, the body text, a close control for plain boxes and Yes/No buttons
// for questions, laid out for a 720×1280 screen and handed to the UI controller.
class MessageBoxContent final {
 public:
  // Builds the box (hidden) on its own canvas above the HUD and sets the UI's references to it, then the
  // info boxes and the ad box.
  static void Build(UI& ui);
  // Sorting order of the box's canvas: above the HUD and the start prompt.
  static constexpr int kSortingOrder = 20;
};

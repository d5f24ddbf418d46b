#pragma once

class mc;

// The game scene's end-of-attempt screens, each a dimmed screen with a
// rounded card laid out for 720×1280: the fail screen (score, best, new
// record, Retry), the first win screen (the level's coins, Continue, the
// double-coins offer) and the second win screen (Next). They start hidden;
// the ball controller shows them.
class OutcomeScreens final {
 public:
  // Builds the screens on their own canvas and sets the ball controller's panel and label references.
  static void Build(mc& ball);
  // Sorting order of their canvas: above the HUD and the start prompt, below the message box.
  static constexpr int kSortingOrder = 10;
  // Names of the buttons that move the game on from each screen.
  static constexpr const char* kRetryButton = "RetryButton";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kNextButton = "NextButton";
};

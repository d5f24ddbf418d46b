#pragma once

class mc;
class UI;

// The game scene's end-of-attempt screens, each a dimmed screen with a
// rounded card laid out for 720×1280: the fail screen (score, best, new
// record, the two revive offers, Retry), the first win screen (the level's
// coins, the double-coins offer, Continue, Replay, and the coin counter the
// coins fly into) and the second win screen (Next). They start hidden; the
// ball controller shows them.
class OutcomeScreens final {
 public:
  // Builds the screens on their own canvas and sets the ball controller's and the UI's references to them.
  static void Build(mc& ball, UI& ui);
  // Sorting order of their canvas: above the HUD and the menu layers, below the boxes.
  static constexpr int kSortingOrder = 10;
  // Names of the buttons that move the game on from each screen and of the revive offers.
  static constexpr const char* kRetryButton = "RetryButton";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kNextButton = "NextButton";
  static constexpr const char* kReplayButton = "ReplayButton";
  static constexpr const char* kReviveVideoButton = "ReviveVideo";
  static constexpr const char* kReviveTokensButton = "ReviveTokens";
};

#pragma once

// The names of the end-of-attempt screens' buttons, which the bot presses and
// the content builds them with. (The coin flight's panel and children are
// mc's own: mc::kCoinPanel and the child indices.)
struct OutcomeScreenNames final {
  // The buttons that move the game on from each screen, and the revive offers.
  static constexpr const char* kRetryButton = "RetryButton";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kNextButton = "NextButton";
  static constexpr const char* kReplayButton = "ReplayButton";
  static constexpr const char* kReviveVideoButton = "ReviveVideo";
  static constexpr const char* kReviveTokensButton = "ReviveTokens";
};

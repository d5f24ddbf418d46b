#pragma once

// What the rules and the bot find the end-of-attempt screens by: the names of
// the first win screen and of the buttons, and the children of the first win
// screen that the coin flight moves. The content builds the screens to these.
struct OutcomeScreenNames final {
  // Name the coin flight finds the first win screen by.
  static constexpr const char* kFirstWin = "CompletePanelOne";
  // Child indices of the first win screen the coin flight relies on.
  static constexpr int kFirstFlyingCoin = 1;
  static constexpr int kFlyingCoins = 9;
  static constexpr int kCoinTarget = 16;
  // Names of the buttons that move the game on from each screen and of the revive offers.
  static constexpr const char* kRetryButton = "RetryButton";
  static constexpr const char* kContinueButton = "ContinueButton";
  static constexpr const char* kNextButton = "NextButton";
  static constexpr const char* kReplayButton = "ReplayButton";
  static constexpr const char* kReviveVideoButton = "ReviveVideo";
  static constexpr const char* kReviveTokensButton = "ReviveTokens";
};

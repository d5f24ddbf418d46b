#pragma once

class UI;

// The first-revive guide over the fail screen (the UI's restartMenu2): its
// own dimmed layer with a card that says how far the player got ("80%"), a
// video button that revives for free instead of the tokens a revive costs
// (struck through) and a way to decline. The fail screen carries the rule
// that decides when it shows (FirstReviveGuide).
class FirstReviveGuideContent final {
 public:
  static constexpr const char* kPanel = "FirstRevive";
  static constexpr const char* kButton = "guidRevive";
  static constexpr const char* kDecline = "NoThanks";

  // Builds the guide (hidden) on the fail screen; nothing when the scene has none.
  static void Build(UI& ui);
};

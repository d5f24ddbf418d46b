#pragma once

class UI;
class mc;

// The in-game layer of the game scene (the UI's gameScence, the ball
// controller's gameScenePanel): the top bar with the pause button first and
// the coin chip, the level bar and score (InfoBox), the hell-stage counters
// (HelInfoBox), the stage caption and the first-play hint. The bars stay hidden until play starts.
class GameHud final {
 public:
  static constexpr int kSortingOrder = 1;
  // Object names the tests look up.
  static constexpr const char* kPauseButton = "PauseButton";
  static constexpr const char* kHint = "FirstPlayHint";
  // The stage caption: its middle below the screen's middle, and its height. Other layers keep clear of it.
  static constexpr float kCaptionY = -120;
  static constexpr float kCaptionHeight = 120;

  // Builds the layer and hands its references to the UI controller and the ball.
  static void Build(UI& ui, mc& ball);
};

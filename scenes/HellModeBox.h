#pragma once

class Transform;
class UI;

// The hell-mode box of the game scene: the ticket count with the ticket
// video beside it, and a scroll list of every hell stage (HellStage on the
// object "HellStage") with its name, what it is like and the best progress
// reached; a press on a stage starts it through the start gate.
class HellModeBox final {
 public:
  // Name of the stage cell's template.
  static constexpr const char* kCellTemplate = "HellStageCell";
  // Builds the box (hidden) on the canvas and hands it and its ticket label to the UI.
  static void Build(UI& ui, Transform* canvas);
};

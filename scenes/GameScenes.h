#pragma once

// Registers the five scenes of the build list and the sample scenes with the
// scene manager, and the object templates they use.
class GameScenes final {
 public:
  static void Register();
};

#pragma once

// Registers the five scenes of the build list and the sample scenes with the
// scene manager, and the object templates they use.
class GameScenes final {
 public:
  static void Register();
  // The named sample scenes, in the order --help lists them.
  static constexpr const char* kSampleScenes[] = {"engine-demo", "tower-gallery", "ui-gallery", "skin-gallery"};
};

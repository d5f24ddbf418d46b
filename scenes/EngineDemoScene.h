#pragma once
#include "platform/render/Color.h"

// The engine demo ("engine-demo"): a lit ring of coloured pieces on a column
// that turns with the pointer, a ball bouncing on it with a burst of sparks
// at each landing. A small sample of meshes, materials, light, camera and
// particles working together.
class EngineDemoScene final {
 public:
  // Builds the scene's objects (the scene manager's builder).
  static void Build();
  // Main colour of the ring's pieces.
  static constexpr Color kRingColor{1.0f, 0.42f, 0.08f, 1};
  // Colour of the ring's hazard piece.
  static constexpr Color kHazardColor{0.85f, 0.05f, 0.2f, 1};
};

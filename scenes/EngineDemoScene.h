#pragma once
#include "platform/render/Color.h"

// The engine demo ("engine-demo"): lit rings of coloured pieces on a column
// that turn with the pointer, a ball bouncing on them under real physics with
// a burst of sparks at each landing, falling through the gaps and dropping
// in again from the top. A small sample of meshes, materials, light, camera,
// physics and particles working together.
class EngineDemoScene final {
 public:
  // Builds the scene's objects (the scene manager's builder).
  static void Build();
  // Main colour of the ring's pieces.
  static constexpr Color kRingColor{1.0f, 0.42f, 0.08f, 1};
  // Colour of the ring's hazard piece.
  static constexpr Color kHazardColor{0.85f, 0.05f, 0.2f, 1};
};

#pragma once

// The named scene "skin-gallery": the twenty skin models in a grid of four
// columns, in skin-id order from the top left, each
// bouncing on a plate with its stain and playing its bursts, trails and
// shield, so the skins can be looked at and screenshot side by side.
class SkinGalleryScene final {
 public:
  static void Build();
};

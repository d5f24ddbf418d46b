#pragma once

// The named scene "skin-gallery": the eight skin models in rows, each
// bouncing on a plate with its stain and playing its bursts, trails and
// shield, so the skins can be looked at and screenshot side by side.
class SkinGalleryScene final {
 public:
  static void Build();
};

#pragma once

// The tower gallery ("tower-gallery"): the first platform, a layer of each
// kind of dressing, the three pickups and the finish stacked on the column as
// the game camera sees them, for checking the tower's content by eye.
class TowerGalleryScene final {
 public:
  // Builds the scene's objects (the scene manager's builder).
  static void Build();
};

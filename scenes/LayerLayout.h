#pragma once
#include <string>
#include <vector>

// The hand-made gap and hazard patterns of the layer templates. A pattern
// has one character per slot of the ring, counted clockwise from above
// starting at +z: '.' an ordinary piece, 'X' a hazard, '_' an empty slot.
// The camera looks at the tower from −z, so of an unturned ring slot 6 faces
// the player; the ball bounces above it.
class LayerLayout final {
 public:
  enum class Slot { Piece, Hazard, Gap };

  explicit LayerLayout(std::string pattern);

  const std::string& pattern() const { return pattern_; }
  Slot At(int slot) const;
  int Count(Slot kind) const;
  // Hazards among the pieces (gaps not counted).
  float HazardShare() const;

  // The patterns of a tier (1 to 6); empty outside.
  static const std::vector<LayerLayout>& ForTier(int tier);
  // The first platform: a closed ring but for one gap, no hazards.
  static const LayerLayout& FirstPlatform();

 private:
  std::string pattern_;
};

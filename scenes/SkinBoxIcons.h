#pragma once
#include <memory>

#include "platform/render/Color.h"
#include "scenes/SkinContent.h"

class Sprite;

// Pictures of the twenty skins for the boxes that show one (the new-skin
// question, the skin-progress popup): a lit ball in the skin's body colour
// with a band of its detail colour, drawn once and kept in the sprite atlas.
class SkinBoxIcons final {
 public:
  static constexpr int kSkins = SkinContent::kSkinModels;
  // The picture of skin id (ids outside 0..19 draw as skin 0).
  static std::shared_ptr<Sprite> Icon(int skin);
  // The body and detail colours of skin id, those of its model (ids outside 0..19 give skin 0's).
  static void Colours(int skin, Color& body, Color& detail);
};

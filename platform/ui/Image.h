#pragma once
#include <memory>
#include <string_view>

#include "platform/ui/Graphic.h"

class Sprite;

// A picture or a plain colour on the canvas: a sprite (or none) tinted by the
// colour, optionally with rounded corners, partly filled (horizontal,
// vertical or radial) for progress bars and timers. With no sprite it draws a
// tinted rectangle.
class Image final : public ComponentOf<Image, Graphic> {
 public:
  // Simple draws the whole picture; Filled draws fillAmount of it.
  enum class Type { Simple, Filled };
  // How a Filled image grows.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  // The sprite set on the image.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // Sets the sprite by atlas name (missing: no sprite, logged once).
  void SetSprite(std::string_view atlasName);
  // A sprite shown instead of sprite() while set (null: none).
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
  // What is drawn: the override when set, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Part shown by a Filled image, 0..1 (values outside are clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // Radial direction.
  bool fillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool cw) { clockwise_ = cw; }
  // Corner radius in canvas units (0: square corners).
  float cornerRadius() const { return radius_; }
  void SetCornerRadius(float r) { radius_ = r < 0 ? 0 : r; }
  // Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  // Blur of the edge in pixels (soft shadows).
  float softness() const { return softness_; }
  void SetSoftness(float s) { softness_ = s < 0 ? 0 : s; }

  // Resizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
  // Local rectangle actually covered by the picture (preserveAspect applied).
  Rect DrawRect() const;
  void Populate(UiDrawList& out) override;

 private:
  void PopulateRadial(UiDrawList& out, const Rect& r, const glm::vec4& uv, const Color& c, UiDrawList::Mode mode,
                      const Texture2D* tex);

  std::shared_ptr<Sprite> sprite_, override_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
  float radius_ = 0;
  bool preserveAspect_ = false;
  float softness_ = 0;
};

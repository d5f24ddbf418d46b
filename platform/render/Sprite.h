#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"

// A rectangle of a texture drawn as a picture: by SpriteRenderer in the world,
// by UI images on the canvas.
class Sprite final : public Object {
 public:
  // A sprite of a texture area (pixels), pivot in 0..1 of the area, pixels per world unit.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const glm::vec2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // A sprite of the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Area of the texture in pixels.
  const Rect& rect() const { return rect_; }
  // Pivot as a fraction of the area (0.5, 0.5 is the centre).
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Texture coordinates of the area: lower-left and upper-right corners.
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;
  // Size in world units.
  glm::vec2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100;
};

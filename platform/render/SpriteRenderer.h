#pragma once
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// Draws a sprite as a quad in the object's x-y plane, facing -z (towards a
// camera that looks along +z), tinted by its colour, alpha blended.
class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer();
  // A copy draws the same sprite; its quad is rebuilt on demand.
  SpriteRenderer(const SpriteRenderer& other);

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Tint of the sprite.
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on);
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on);

  const Mesh* renderMesh() const override;
  Color tint() const override { return color_; }
  const Texture2D* textureOverride() const override { return sprite_ ? sprite_->texture().get() : nullptr; }

 private:
  void Rebuild() const;
  std::shared_ptr<Sprite> sprite_;
  Color color_{1};
  bool flipX_ = false, flipY_ = false;
  mutable std::shared_ptr<Mesh> quad_;
  mutable bool dirty_ = true;
};

/*
 * Turns a sprite into a four-vertex quad. Setters for the sprite and flips only mark the quad
 * dirty; renderMesh rebuilds it when next asked. The colour stays out of the mesh.
 */
#include "platform/render/SpriteRenderer.h"

SpriteRenderer::SpriteRenderer() {
  static const std::shared_ptr<Material> spriteMaterial = [] {
    auto m = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    m->SetName("Sprites-Default");
    return m;
  }();
  SetSharedMaterial(spriteMaterial);
}

// quad_ and dirty_ keep their defaults, so the copy never shares a mesh that Rebuild changes in
// place.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentOf<SpriteRenderer, Renderer>(other),
      sprite_(other.sprite_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_) {}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  dirty_ = true;
}

void SpriteRenderer::SetFlipX(bool on) {
  flipX_ = on;
  dirty_ = true;
}

void SpriteRenderer::SetFlipY(bool on) {
  flipY_ = on;
  dirty_ = true;
}

const Mesh* SpriteRenderer::renderMesh() const {
  if (!sprite_) return nullptr;
  if (dirty_) Rebuild();
  return quad_.get();
}

void SpriteRenderer::Rebuild() const {
  dirty_ = false;
  if (!quad_) quad_ = std::make_shared<Mesh>();
  const glm::vec2 size = sprite_->worldSize();
  // Puts the pivot at the origin: size (2, 1) with pivot (0.5, 0) spans (-1, 0) to (1, 1).
  const glm::vec2 lo = -sprite_->pivot() * size, hi = lo + size;
  glm::vec2 uv0 = sprite_->uvMin(), uv1 = sprite_->uvMax();
  // Swapping texture coordinates instead of corners mirrors the picture without reversing the
  // winding.
  if (flipX_) std::swap(uv0.x, uv1.x);
  if (flipY_) std::swap(uv0.y, uv1.y);
  quad_->Clear();
  quad_->SetVertices({{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
  quad_->SetUV({{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}});
  quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  // Clockwise seen from -z: the front face looks at the camera.
  quad_->SetTriangles({0, 1, 2, 0, 2, 3});
}

/*
 * Cuts sprites out of a texture and turns their pixel area into texture coordinates. The
 * whole-texture overload forwards to the main one, which clamps the area and keeps the texture
 * whose size uvMin and uvMax divide by.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/core/Log.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const glm::vec2& pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Warning("sprite without a texture");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // An area outside the texture is clamped so texture coordinates stay in 0..1.
  const float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
  // Starting the range at x0 and y0 keeps the size from going negative: x 90 with width 20 on a
  // 100 pixel wide texture becomes 90 to 100.
  const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
  if (x0 != rect.x || y0 != rect.y || x1 != rect.xMax() || y1 != rect.yMax())
    Log::Warning("sprite area reaches outside its texture '" + texture->name() + "'; clamped");
  s->rect_ = Rect{x0, y0, x1 - x0, y1 - y0};
  s->pivot_ = pivot;
  if (pixelsPerUnit > 0) {
    s->pixelsPerUnit_ = pixelsPerUnit;
  } else {
    Log::Warning("sprite pixels per unit must be above 0; using 100");
  }
  s->texture_ = std::move(texture);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  // Null is passed on before the size is read below; the other overload logs it and returns null.
  if (!texture) return Create(nullptr, Rect{});
  const Rect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), all);
}

glm::vec2 Sprite::uvMin() const { return {rect_.x / texture_->width(), rect_.y / texture_->height()}; }

glm::vec2 Sprite::uvMax() const { return {rect_.xMax() / texture_->width(), rect_.yMax() / texture_->height()}; }

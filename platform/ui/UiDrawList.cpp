#include "platform/ui/UiDrawList.h"

#include <algorithm>

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clipped_ = false;
  quads_ = 0;
}

void UiDrawList::SetClip(const Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

std::uint32_t UiDrawList::Pack(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

UiDrawList::Batch& UiDrawList::BatchFor(Mode mode, const Texture2D* texture, int glyphPage) {
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    const bool sameClip = b.clipped == clipped_ && (!clipped_ || b.clip == clip_);
    const bool texOk = mode != kTextured || !b.texture || b.texture == texture;
    const bool glyphOk = mode != kGlyph || b.glyphPage < 0 || b.glyphPage == glyphPage;
    if (sameClip && texOk && glyphOk) {
      if (mode == kTextured) b.texture = texture;
      if (mode == kGlyph) b.glyphPage = glyphPage;
      return b;
    }
  }
  Batch b;
  b.clipped = clipped_;
  b.clip = clip_;
  b.firstIndex = static_cast<std::uint32_t>(indices_.size());
  if (mode == kTextured) b.texture = texture;
  if (mode == kGlyph) b.glyphPage = glyphPage;
  batches_.push_back(b);
  return batches_.back();
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color, Mode mode,
                         const Texture2D* texture, int glyphPage, const glm::vec2 local[4], const glm::vec2& halfSize,
                         const Shape& shape) {
  if (color.a <= 0) return;
  Batch& b = BatchFor(mode, texture, glyphPage);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::uint32_t packed = Pack(color);
  const glm::vec3 params{shape.radius, shape.softness, static_cast<float>(mode)};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], packed, glm::vec4(local[i], halfSize), params});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  b.indexCount += 6;
  ++quads_;
}

void UiDrawList::AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
                        const std::vector<glm::vec2>& locals, const Color& color, Mode mode, const Texture2D* texture,
                        const glm::vec2& halfSize, const Shape& shape) {
  if (color.a <= 0 || points.size() < 3) return;
  Batch& b = BatchFor(mode, texture, -1);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const std::uint32_t packed = Pack(color);
  const glm::vec3 params{shape.radius, shape.softness, static_cast<float>(mode)};
  for (std::size_t i = 0; i < points.size(); ++i)
    vertices_.push_back({points[i], uvs[i], packed, glm::vec4(locals[i], halfSize), params});
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
    b.indexCount += 3;
    ++quads_;
  }
}

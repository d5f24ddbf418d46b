/*
 * Paints a shaded ball picture for a skin pixel by pixel and keeps it in the sprite atlas. A
 * request for an icon settles the id, looks its name up in the atlas and only on a miss takes the
 * two palette colours, paints and registers. The atlas is the one cache, so no pictures are held
 * here.
 */
#include "scenes/SkinBoxIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/SpriteAtlas.h"
#include "scenes/SkinContent.h"

namespace {
constexpr int kSize = 128;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

std::shared_ptr<Sprite> Draw(const Color& body, const Color& detail) {
  constexpr float kRadius = 60;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Offsets are in ball radii from the picture's middle: the last column gives 63.5 / 60 =
      // 1.06, outside the ball.
      const float dx = (static_cast<float>(x) + 0.5f - kSize / 2.0f) / kRadius;
      const float dy = (static_cast<float>(y) + 0.5f - kSize / 2.0f) / kRadius;
      const float r2 = dx * dx + dy * dy;
      // Fades over one pixel across the rim: exactly on it coverage is 0.5, half a pixel further
      // out it is 0.
      const float edge = std::clamp((1 - std::sqrt(r2)) * kRadius + 0.5f, 0.0f, 1.0f);
      if (edge <= 0) continue;
      // A sphere lit from the upper left, with a soft white shine where the light meets it.
      const float nz = std::sqrt(std::max(0.0f, 1 - r2));
      const float light = std::clamp(0.5f + 0.6f * (-0.45f * dx - 0.5f * dy + 0.74f * nz), 0.0f, 1.0f);
      const Color& base = std::fabs(dy) < 0.16f ? detail : body;
      const float sx = dx + 0.36f, sy = dy + 0.4f;
      const float shine = std::exp(-(sx * sx + sy * sy) * 14) * 0.85f;
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = Byte(base.r * light + shine);
      p[1] = Byte(base.g * light + shine);
      p[2] = Byte(base.b * light + shine);
      p[3] = Byte(edge);
    }
  return Sprite::Create(Texture2D::FromPixelsTopDown(kSize, kSize, rgba));
}
}  // namespace

void SkinBoxIcons::Colours(int skin, Color& body, Color& detail) {
  const auto& palettes = SkinContent::Palettes();
  const SkinPalette& p = palettes[static_cast<std::size_t>(skin >= 0 && skin < kSkins ? skin : 0)];
  body = p.body;
  detail = p.accent;
  body.a = 1;
  detail.a = 1;
}

std::shared_ptr<Sprite> SkinBoxIcons::Icon(int skin) {
  // Settled before the name is made, so 20 and -1 share skin 0's atlas entry.
  if (skin < 0 || skin >= kSkins) skin = 0;
  const std::string name = "skin_icon_" + std::to_string(skin);
  if (SpriteAtlas::Has(name)) return SpriteAtlas::Find(name);
  Color body, detail;
  Colours(skin, body, detail);
  auto sprite = Draw(body, detail);
  SpriteAtlas::Register(name, sprite);
  return sprite;
}

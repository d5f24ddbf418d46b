#include "scenes/GiftShopPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/SpriteAtlas.h"

namespace {
constexpr int kWidth = 140;
constexpr int kHeight = 150;

using Shader = std::function<Color(float u, float v)>;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

Color Mix(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// u across, v up, both 0..1 over the picture.
std::shared_ptr<Sprite> Paint(const char* name, const Shader& shader) {
  if (SpriteAtlas::Has(name)) return SpriteAtlas::Find(name);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color c = shader((static_cast<float>(x) + 0.5f) / kWidth, 1 - (static_cast<float>(y) + 0.5f) / kHeight);
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  auto texture = Texture2D::FromPixelsTopDown(kWidth, kHeight, rgba);
  texture->SetName(name);
  texture->SetWrapMode(Texture2D::WrapMode::Clamp);
  auto sprite = Sprite::Create(std::move(texture));
  SpriteAtlas::Register(name, sprite);
  return sprite;
}

// Rays from a point above the middle, over a gradient from bottom to top.
Color Burst(float u, float v) {
  const Color low = Colors::FromBytes(0xb2, 0x2a, 0x6e);
  const Color high = Colors::FromBytes(0xff, 0x8a, 0x3d);
  const float dx = (u - 0.5f) * kWidth / kHeight, dy = v - 0.62f;
  const float angle = std::atan2(dy, dx);
  const float ray = 0.5f + 0.5f * std::cos(angle * 12);
  const float near = std::exp(-(dx * dx + dy * dy) * 5);
  return Mix(Mix(low, high, v), Colors::FromBytes(0xff, 0xe0, 0x8a), ray * 0.22f + near * 0.45f);
}

// A white pill with a blue play triangle where the price would be.
Color Video(float u, float v) {
  Color c = Mix(Colors::FromBytes(0x1d, 0x4f, 0xb8), Colors::FromBytes(0x2a, 0xb0, 0xd8), v);
  const float stripe = std::fmod((u + v) * 9, 1.0f) < 0.5f ? 0.05f : 0;
  c = Mix(c, Colors::white, stripe);
  // Rounded ends: the distance to the pill's middle segment, in pixels.
  const float px = (u - 0.5f) * kWidth, py = (v - 0.15f) * kHeight;
  const float along = std::max(std::fabs(px) - 22, 0.0f);
  const float pill = std::clamp(14.5f - std::sqrt(along * along + py * py), 0.0f, 1.0f);
  c = Mix(c, Colors::white, pill);
  // The triangle points right: right of its upright edge and inside both slanted ones.
  const float tx = px + 3;
  if (tx > -7 && tx < 10 && std::fabs(py) < (10 - tx) * 0.55f) c = Colors::FromBytes(0x1d, 0x6f, 0xd8);
  return c;
}

// A violet glow with a scatter of small four-point stars.
Color Stars(float u, float v) {
  const float dx = u - 0.5f, dy = v - 0.58f;
  Color c = Mix(Colors::FromBytes(0x7a, 0x3c, 0xd8), Colors::FromBytes(0x2d, 0x1a, 0x62),
                std::sqrt(dx * dx + dy * dy) * 1.6f);
  constexpr float kStars[][3] = {{0.16f, 0.84f, 5}, {0.82f, 0.9f, 4},    {0.88f, 0.5f, 6},
                                 {0.12f, 0.42f, 4}, {0.7f, 0.22f, 3.5f}, {0.3f, 0.16f, 3}};
  for (const auto& s : kStars) {
    const float sx = std::fabs(u - s[0]) * kWidth, sy = std::fabs(v - s[1]) * kHeight;
    const float star = std::max(
        std::clamp(1 - sx * sy / s[2], 0.0f, 1.0f) * std::clamp(1 - (sx + sy) / (s[2] * 2.4f), 0.0f, 1.0f), 0.0f);
    c = Mix(c, Colors::FromBytes(0xff, 0xf0, 0xb0), star);
  }
  return c;
}
}  // namespace

std::vector<std::shared_ptr<Sprite>> GiftShopPictures::All() {
  return {nullptr, Paint("gift_bg_best", Burst), Paint("gift_bg_video", Video), Paint("gift_bg_skin", Stars)};
}

/*
 * Paints a small landscape from a seed. All random values are drawn before painting starts, and
 * the colours are offsets from a single random hue, so they keep the same relation in every
 * picture. Each pixel is then blended from back to front.
 */
#include "platform/ads/AdPicture.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {
// Converts hue, saturation and value, each 0 to 1, to a colour. For (0.5, 1, 1) c is 1, h * 6 is
// 3, x is 1 and sector 3 gives (0, 1, 1), cyan.
Color Hue(float h, float s, float v) {
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
  const int sector = static_cast<int>(h * 6) % 6;
  const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  return Color(rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1);
}
}  // namespace

std::shared_ptr<Sprite> AdPicture::Make(int width, int height, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  const float hue = unit(rng);
  const Color skyTop = Hue(hue, 0.55f, 0.95f), skyFoot = Hue(std::fmod(hue + 0.12f, 1.0f), 0.35f, 1);
  const Color hillNear = Hue(std::fmod(hue + 0.45f, 1.0f), 0.6f, 0.55f);
  const Color hillFar = Hue(std::fmod(hue + 0.4f, 1.0f), 0.45f, 0.75f);
  const Color sun = Hue(std::fmod(hue + 0.6f, 1.0f), 0.5f, 1);
  // The order of the draws is part of the result: moving or adding one changes the picture a seed
  // gives.
  const float sunX = 0.25f + 0.5f * unit(rng), sunY = 0.62f + 0.15f * unit(rng), phase = 6.28f * unit(rng);
  auto texture = Texture2D::Painted(width, height, [=](Texture2D& t) {
    // Each shape covers a pixel by how far inside its outline the pixel's centre lies, so the
    // picture's edges stay smooth however far the panel scales it up.
    auto cover = [](float insidePixels) { return std::clamp(insidePixels + 0.5f, 0.0f, 1.0f); };
    const float sunRadius = std::sqrt(0.012f) * height;
    for (int y = 0; y < height; ++y) {
      const float v = (y + 0.5f) / height;
      for (int x = 0; x < width; ++x) {
        const float u = (x + 0.5f) / width;
        Color c = Colors::Lerp(skyFoot, skyTop, v);
        // Measured in pixels, not in shares of the picture, so the sun stays round when width and
        // height differ.
        const float dx = (u - sunX) * width, dy = (v - sunY) * height;
        c = Colors::Lerp(c, sun, cover(sunRadius - std::sqrt(dx * dx + dy * dy)));
        c = Colors::Lerp(c, hillFar, cover((0.38f + 0.06f * std::sin(u * 5 + phase) - v) * height));
        c = Colors::Lerp(c, hillNear, cover((0.22f + 0.05f * std::sin(u * 9 + phase * 2) - v) * height));
        t.SetPixel(x, y, c);
      }
    }
  });
  return Sprite::Create(texture);
}

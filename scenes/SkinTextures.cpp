/*
 * Paints the pictures of the skin balls in code, plus two small particle sprites that are filled
 * at once without Ball. Each ball skin hands Ball a function from a unit direction to a colour,
 * and Ball runs it for the centre of every texel when the texture is painted. A paint function
 * usually starts from a base colour taken from height, longitude or noise, then lays Mix layers
 * weighted by Inside over it, so later layers cover earlier ones. OnFace gives such layers flat
 * picture coordinates. The noise is a fixed hash, so a skin comes out the same each time.
 */
#include "scenes/SkinTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Texture2D.h"
#include "scenes/SkinMeshes.h"

namespace {
constexpr float kPi = 3.14159265f;

// Coverage of a shape edge at signed distance d (inside below 0), softened
// over about one texel so the pictures stay smooth on a small ball.
float Inside(float d, float soft = 0.012f) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); }

// Clamping t lets callers pass raw ramps such as (n - 0.35f) * 2.5f without running past either
// colour. Alpha is blended along with the other channels.
Color Mix(const Color& a, const Color& b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Coordinates on the face: x to the viewer's right, y up, and how much the point faces the viewer.
struct FacePoint {
  float x, y, front;
};

FacePoint OnFace(const glm::vec3& d) {
  const glm::vec3 f = SkinTextures::FaceForward();
  const glm::vec3 right(1, 0, 0);
  // For this f the cross product points down, hence the factor -1: f is about (0, 0.33, -0.94) and
  // up comes out as (0, 0.94, 0.33). The three axes are perpendicular unit vectors, so plain dot
  // products give the coordinates.
  const glm::vec3 up = glm::normalize(glm::cross(f, right)) * -1.0f;
  return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, f)};
}

// Distance from p to an ellipse-ish disc of radii (rx, ry) centred at c, in units of ry.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  // Offsets become fractions of the radii, so the rim lies at length 1. The result is -ry at the
  // centre and 0 on the rim; along x it changes by ry / rx per unit, which makes a soft edge wider
  // there on flat discs.
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1) * ry;
}

// Big cartoon eyes: white, a dark pupil with a highlight.
Color Eyes(const FacePoint& p, Color c, const Color& pupil) {
  // A point on the far side has the same x and y, so without this test a second pair of eyes would
  // appear on the back.
  if (p.front < 0.2f) return c;
  for (float side : {-1.0f, 1.0f}) {
    const float cx = side * 0.3f, cy = 0.1f;
    c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, cx, cy, 0.17f, 0.2f)));
    c = Mix(c, pupil, Inside(Ellipse(p.x, p.y, cx + 0.02f, cy - 0.03f, 0.1f, 0.12f)));
    c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, cx + 0.06f, cy + 0.02f, 0.035f, 0.035f)));
  }
  return c;
}

// Repeatable pseudo-random value in 0..1, both ends included, for a lattice cell. The casts to
// unsigned make negative cells and overflowing products wrap in a defined way. Argument order
// matters, so permuted coordinates usually give another value.
float Hash(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
}  // namespace

glm::vec3 SkinTextures::FaceForward() { return glm::normalize(glm::vec3(0, 0.35f, -1)); }

float SkinTextures::Noise(const glm::vec3& p) {
  // floor, not a cast alone, picks the cell: -0.3 belongs to cell -1 with fraction 0.7, so the
  // pattern runs on unbroken through zero.
  const glm::vec3 i = glm::floor(p), f = p - i;
  // Smoothstep of the fraction, 0.25 becoming 0.156. Its slope is 0 at both ends, so no creases
  // show where cells meet.
  const glm::vec3 s = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(i.x), y = static_cast<int>(i.y), z = static_cast<int>(i.z);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), s.x);
  const float x10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), s.x);
  const float x01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), s.x);
  const float x11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), s.x);
  return lerp(lerp(x00, x10, s.y), lerp(x01, x11, s.y), s.z);
}

// Painted when first drawn: the scene holds every skin's model, but a run shows one or two of them.
std::shared_ptr<Texture2D> SkinTextures::Ball(int width, int height, const Paint& paint) {
  // The lambda holds its own copy of paint, since it can run after Ball has returned and the
  // caller's function object is gone.
  auto t = Texture2D::Painted(width, height, [paint](Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
        texture.SetPixel(x, y, paint(SkinMeshes::SphereDirection(uv)));
      }
  });
  t->SetWrapMode(Texture2D::WrapMode::Clamp);
  return t;
}

std::shared_ptr<Texture2D> SkinTextures::Striped() {
  const Color gores[3] = {Colors::FromBytes(255, 84, 92), Colors::FromBytes(32, 170, 230),
                          Colors::FromBytes(255, 200, 40)};
  return Ball(512, 256, [gores](const glm::vec3& d) {
    const Color white(1, 1, 1, 1);
    if (std::abs(d.y) > 0.9f) return Mix(Colors::FromBytes(255, 84, 92), white, Inside(0.96f - std::abs(d.y), 0.01f));
    // Longitude scaled to 0..6, one unit per gore. Straight behind the ball atan2 can return pi
    // and a becomes 6, which the modulo folds back to gore 0.
    const float a = (std::atan2(d.x, -d.z) + kPi) / (2 * kPi) * 6;
    const int gore = static_cast<int>(std::floor(a)) % 6;
    // Distance to the nearest gore border, scaled by the radius of the ring at this height so the
    // seam keeps its width towards the caps. The seam colour is c * 0.8f, which lowers alpha too;
    // the 0.2 added there brings it back to 1.
    const float edge = std::min(a - std::floor(a), std::ceil(a) - a) * std::sqrt(1 - d.y * d.y);
    const Color c = gore % 2 == 0 ? gores[gore / 2] : white;
    // A thin darker seam between gores, as on a real beach ball.
    return Mix(c * 0.8f + Color(0, 0, 0, 0.2f), c, std::clamp(edge / 0.03f, 0.0f, 1.0f));
  });
}

std::shared_ptr<Texture2D> SkinTextures::Chrome() {
  return Ball(256, 256, [](const glm::vec3& d) {
    const float y = d.y + 0.08f * (SkinTextures::Noise(d * 5.0f) - 0.5f);
    if (y > 0) {
      // pow with a fractional exponent gives NaN for a negative base, so the test for y > 0 has to
      // come first.
      Color sky = Mix(Colors::FromBytes(225, 238, 255), Colors::FromBytes(90, 140, 215), std::pow(y, 0.7f));
      return Mix(sky, Color(1, 1, 1, 1), Inside(y - 0.06f, 0.05f));
    }
    const Color ground = Mix(Colors::FromBytes(150, 146, 158), Colors::FromBytes(205, 200, 210), -y);
    return Mix(ground, Colors::FromBytes(70, 68, 80), Inside(std::abs(y + 0.1f) - 0.03f, 0.04f) * 0.8f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::Face(const Color& body) {
  return Ball(512, 256, [body](const glm::vec3& d) {
    const FacePoint p = OnFace(d);
    Color c = body;
    if (p.front < 0.2f) return c;
    const Color blush = Mix(body, Colors::FromBytes(255, 110, 140), 0.6f);
    for (float side : {-1.0f, 1.0f})
      c = Mix(c, blush, Inside(Ellipse(p.x, p.y, side * 0.5f, -0.14f, 0.11f, 0.07f), 0.05f));
    c = Eyes(p, c, Colors::FromBytes(45, 30, 60));
    // The smile: a band of a circle below the eyes.
    const float r = std::sqrt(p.x * p.x + (p.y - 0.02f) * (p.y - 0.02f));
    // The circle has radius 0.28 about (0, 0.02). The y test drops its upper part and the x test
    // ends the mouth at about y = -0.18 on both sides; its lowest point is at -0.26.
    if (p.y < -0.12f && std::abs(p.x) < 0.2f)
      c = Mix(c, Colors::FromBytes(120, 30, 60), Inside(std::abs(r - 0.28f) - 0.025f));
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::MarbleCore() {
  return Ball(256, 128, [](const glm::vec3& d) {
    // Three is a whole number of waves round the ball, so the pattern joins where atan2 jumps by 2
    // pi. The 5 * d.y term shifts the phase with height and winds the stripes into a twist.
    const float s = std::sin(3 * std::atan2(d.x, d.z) + 5 * d.y);
    const Color cyan = Colors::FromBytes(40, 220, 240), pink = Colors::FromBytes(255, 90, 200);
    Color c = Mix(cyan, pink, s * 0.5f + 0.5f);
    return Mix(c, Color(1, 1, 1, 1), Inside(std::abs(s) - 0.12f, 0.1f) * 0.8f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::Planet() {
  return Ball(512, 256, [](const glm::vec3& d) {
    const float n = SkinTextures::Noise(d * 4.0f + glm::vec3(3, 0, 1));
    const float band = std::sin(d.y * 16 + n * 2.5f);
    const Color tan = Colors::FromBytes(232, 170, 100), cream = Colors::FromBytes(250, 230, 190),
                rust = Colors::FromBytes(200, 100, 60);
    Color c = Mix(cream, tan, band * 0.5f + 0.5f);
    c = Mix(c, rust, Inside(std::abs(d.y + 0.25f) - 0.06f - 0.04f * n, 0.04f) * 0.8f);
    // The storm spot, turned towards the viewer.
    const FacePoint p = OnFace(d);
    if (p.front > 0)
      c = Mix(c, Colors::FromBytes(215, 80, 55), Inside(Ellipse(p.x, p.y, 0.35f, -0.32f, 0.16f, 0.08f), 0.03f));
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Lava() {
  return Ball(256, 128, [](const glm::vec3& d) {
    // The weights add up to 1, so n stays in 0..1: the coarse noise sets the large patches and the
    // finer one roughens them.
    const float n = SkinTextures::Noise(d * 3.0f) * 0.65f + SkinTextures::Noise(d * 8.0f) * 0.35f;
    const Color yellow = Colors::FromBytes(255, 236, 120), orange = Colors::FromBytes(255, 120, 20),
                crust = Colors::FromBytes(150, 30, 10);
    Color c = Mix(orange, yellow, (n - 0.35f) * 2.5f);
    return Mix(c, crust, Inside(0.36f - n, 0.05f) * 0.85f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::Vampire() {
  return Ball(512, 256, [](const glm::vec3& d) {
    const FacePoint p = OnFace(d);
    const Color skin = Colors::FromBytes(150, 120, 200), hair = Colors::FromBytes(36, 20, 52);
    Color c = skin;
    const float ax = std::abs(p.x);
    // Two lines that meet at 0.45 where ax is 0.3. Towards the middle the hairline drops to 0.3,
    // which forms the peak; outwards it falls again, to 0.3 at ax = 0.6.
    const float hairline = ax < 0.3f ? 0.3f + 0.5f * ax : 0.45f - 0.5f * (ax - 0.3f);
    if (p.front < -0.1f || p.y > hairline) return Mix(c, hair, p.front < -0.1f ? 1.0f : Inside(hairline - p.y));
    if (p.front < 0.2f) return Mix(c, hair, Inside(hairline - 0.05f - p.y, 0.2f));
    for (float side : {-1.0f, 1.0f}) {
      const float cx = side * 0.27f;
      c = Mix(c, Colors::FromBytes(240, 20, 40), Inside(Ellipse(p.x, p.y, cx, 0.06f, 0.12f, 0.075f)));
      c = Mix(c, Colors::FromBytes(255, 230, 90), Inside(Ellipse(p.x, p.y, cx, 0.06f, 0.03f, 0.06f)));
      // The frown: brows slanting down to the nose.
      const float browY = 0.2f + 0.25f * (ax - 0.27f);
      if (std::abs(p.x - cx) < 0.14f) c = Mix(c, hair, Inside(std::abs(p.y - browY) - 0.025f));
    }
    c = Mix(c, Colors::FromBytes(60, 10, 40), Inside(Ellipse(p.x, p.y, 0, -0.24f, 0.16f, 0.03f)));
    for (float side : {-1.0f, 1.0f}) {
      // A fang: a triangle hanging from the mouth.
      const float fx = std::abs(p.x - side * 0.08f), top = -0.24f, tip = -0.36f;
      // The half width is 0.04 at the mouth, 0.02 at y = -0.30 and 0 at the tip. Outside that
      // range the formula would widen or turn negative, so the next line tests y first.
      const float halfWidth = 0.04f * (p.y - tip) / (top - tip);
      if (p.y < top && p.y > tip) c = Mix(c, Color(1, 1, 1, 1), Inside(fx - halfWidth, 0.01f));
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Confetti() {
  auto t = std::make_shared<Texture2D>(8, 8, Color(1, 1, 1, 1));
  t->SetFilterMode(Texture2D::FilterMode::Point);
  t->SetWrapMode(Texture2D::WrapMode::Clamp);
  return t;
}

std::shared_ptr<Texture2D> SkinTextures::Shard() {
  constexpr int kSize = 32;
  // Clear texels keep white colour channels, so filtering across the edge does not pull in a dark
  // fringe.
  auto t = std::make_shared<Texture2D>(kSize, kSize, Color(1, 1, 1, 0));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      // A sliver from the lower left to the upper right, widest in its middle.
      const float along = (u + v) * 0.5f, across = std::abs(u - v);
      // Zero at both ends and 0.28 in the middle; a quarter of the way along it is 0.14.
      const float half = 0.28f * (1 - std::abs(along * 2 - 1));
      const float a = Inside((across - half) * 0.5f, 0.03f);
      t->SetPixel(x, y, Color(1, 1, 1, a));
    }
  t->SetWrapMode(Texture2D::WrapMode::Clamp);
  t->Apply();
  return t;
}

namespace {
// Fully saturated hue h (0..1 round the colour wheel) washed towards white by 1 - saturation.
Color Hue(float h, float saturation) {
  // Each channel is a triangle wave, shifted by a third of the wheel from the others: h = 0 gives
  // (2, 0, 0) before the clamp, which is red. At saturation 0.75 that becomes (1, 0.25, 0.25).
  const glm::vec3 k = glm::abs(glm::fract(glm::vec3(h) + glm::vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f;
  return Color(glm::mix(glm::vec3(1), glm::clamp(k, 0.0f, 1.0f), saturation), 1);
}

// Longitude of a direction in 0..1, starting behind the ball, 0.5 facing the viewer.
float Around(const glm::vec3& d) { return (std::atan2(d.x, -d.z) + kPi) / (2 * kPi); }
}  // namespace

std::shared_ptr<Texture2D> SkinTextures::Drill() {
  return Ball(512, 256, [](const glm::vec3& d) {
    if (d.y > 0.3f) {
      // The cap reflects the sky like the chrome ball, with a dark collar where the bit starts.
      const Color steel = Mix(Colors::FromBytes(120, 128, 142), Colors::FromBytes(232, 238, 246), (d.y - 0.3f) * 2);
      return Mix(steel, Colors::FromBytes(40, 44, 52), Inside(std::abs(d.y - 0.34f) - 0.03f, 0.02f));
    }
    const float ridge = SkinMeshes::DrillThread(d);
    const Color groove = Colors::FromBytes(58, 64, 76), orange = Colors::FromBytes(255, 150, 20);
    Color c = Mix(groove, orange, (ridge - 0.2f) * 1.6f);
    // A pale glint along the crest of each ridge.
    return Mix(c, Colors::FromBytes(255, 228, 150), Inside(0.93f - ridge, 0.04f) * 0.6f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::MagmaShell() {
  return Ball(256, 128, [](const glm::vec3& d) {
    // Cracks run along the middle contour of two noises: wide ones everywhere, fine ones in patches.
    const float wide = std::abs(Noise(d * 3.2f + glm::vec3(5, 1, 2)) - 0.5f) / 0.03f;
    const float patch = Noise(d * 2.0f + glm::vec3(9, 4, 7));
    // 9 lies beyond the limits used on crack below, so outside the patches the fine cracks drop
    // out of the minimum.
    const float fine = patch > 0.5f ? std::abs(Noise(d * 7.0f + glm::vec3(1, 7, 3)) - 0.5f) / 0.02f : 9.0f;
    const float crack = std::min(wide, fine);
    Color rock = Mix(Colors::FromBytes(36, 28, 28), Colors::FromBytes(82, 64, 58), Noise(d * 10.0f));
    rock = Mix(rock, Colors::FromBytes(22, 16, 16), Inside(0.72f - Noise(d * 19.0f), 0.05f) * 0.7f);
    const Color hot = Mix(Colors::FromBytes(255, 226, 110), Colors::FromBytes(255, 80, 10), (crack - 0.5f) / 1.2f);
    // Going outwards from a crack's middle, the hot colour is full up to 0.8 and has faded into
    // rock by 1.9. At crack = 1 the blend is 0.82 hot.
    Color c = Mix(rock, hot, (1.9f - crack) / 1.1f);
    // Alpha is written last, because a later Mix would blend it with an opaque colour. The crack
    // is a hole up to 0.45 and solid from 0.65, which leaves a glowing rim round it.
    c.a = std::clamp((crack - 0.45f) / 0.2f, 0.0f, 1.0f);
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Bear(const Color& fur, const Color& muzzle) {
  return Ball(512, 256, [fur, muzzle](const glm::vec3& d) {
    Color c = Color(glm::vec3(fur) * (0.9f + 0.18f * Noise(d * 26.0f)), 1);
    const FacePoint p = OnFace(d);
    if (p.front < 0.2f) return c;
    const Color dark = Colors::FromBytes(52, 32, 26);
    for (float side : {-1.0f, 1.0f})
      c = Mix(c, Colors::FromBytes(240, 120, 110),
              Inside(Ellipse(p.x, p.y, side * 0.42f, -0.1f, 0.09f, 0.06f), 0.05f) * 0.5f);
    c = Mix(c, muzzle, Inside(Ellipse(p.x, p.y, 0, -0.16f, 0.27f, 0.19f), 0.02f));
    c = Mix(c, dark, Inside(Ellipse(p.x, p.y, 0, -0.08f, 0.09f, 0.06f)));
    c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, 0.03f, -0.06f, 0.025f, 0.018f)) * 0.8f);
    // The mouth: a short line down from the nose that splits into two curls.
    if (std::abs(p.x) < 0.015f && p.y < -0.1f && p.y > -0.18f) c = Mix(c, dark, Inside(std::abs(p.x) - 0.009f, 0.008f));
    for (float side : {-1.0f, 1.0f}) {
      // Each curl is the lower half of a circle of radius 0.055 centred that far to its side, so
      // both start at (0, -0.18), where the line from the nose ends.
      const float r = std::sqrt((p.x - side * 0.055f) * (p.x - side * 0.055f) + (p.y + 0.18f) * (p.y + 0.18f));
      if (p.y < -0.18f) c = Mix(c, dark, Inside(std::abs(r - 0.055f) - 0.01f, 0.01f));
      c = Mix(c, dark, Inside(Ellipse(p.x, p.y, side * 0.24f, 0.1f, 0.065f, 0.075f)));
      c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, side * 0.24f + 0.02f, 0.125f, 0.022f, 0.022f)));
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::StarFace(const Color& body) {
  return Ball(384, 192, [body](const glm::vec3& d) {
    // The star's front is flat, so its face is drawn in the picture plane where the surface really is.
    const glm::vec3 s = d * (SkinMeshes::StarRadius(d) / 0.5f);
    Color c = Mix(body * 0.9f + Color(0.1f, 0.02f, 0, 0.1f), Mix(body, Color(1, 1, 1, 1), 0.45f),
                  1 - std::sqrt(s.x * s.x + s.y * s.y) / 1.2f);
    // This face looks straight along -z, without the upward tilt of OnFace, so the test is on d.z.
    if (d.z > -0.3f) return c;
    const Color dark = Colors::FromBytes(70, 36, 20);
    for (float side : {-1.0f, 1.0f}) {
      c = Mix(c, Colors::FromBytes(255, 120, 140),
              Inside(Ellipse(s.x, s.y, side * 0.34f, -0.1f, 0.09f, 0.05f), 0.04f) * 0.8f);
      c = Mix(c, dark, Inside(Ellipse(s.x, s.y, side * 0.17f, 0.1f, 0.06f, 0.1f), 0.015f));
      c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(s.x, s.y, side * 0.17f + 0.02f, 0.14f, 0.022f, 0.022f), 0.01f));
    }
    const float r = std::sqrt(s.x * s.x + (s.y - 0.04f) * (s.y - 0.04f));
    if (s.y < -0.06f && std::abs(s.x) < 0.16f) c = Mix(c, dark, Inside(std::abs(r - 0.2f) - 0.022f, 0.015f));
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Gold() {
  return Ball(256, 256, [](const glm::vec3& d) {
    const float y = d.y + 0.1f * (Noise(d * 4.0f) - 0.5f);
    if (y > 0) {
      const Color sky = Mix(Colors::FromBytes(255, 236, 160), Colors::FromBytes(235, 168, 30), std::pow(y, 0.6f));
      return Mix(sky, Colors::FromBytes(255, 252, 230), Inside(y - 0.07f, 0.05f));
    }
    const Color earth = Mix(Colors::FromBytes(196, 132, 30), Colors::FromBytes(96, 56, 12), -y * 1.4f);
    return Mix(earth, Colors::FromBytes(60, 34, 8), Inside(std::abs(y + 0.12f) - 0.03f, 0.04f) * 0.7f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::Galaxy() {
  return Ball(384, 192, [](const glm::vec3& d) {
    Color c = Mix(Colors::FromBytes(8, 6, 34), Colors::FromBytes(50, 20, 90), Noise(d * 3.0f) * 0.8f);
    const FacePoint p = OnFace(d);
    if (p.front > 0) {
      const float r = std::sqrt(p.x * p.x + p.y * p.y), a = std::atan2(p.y, p.x);
      // Two logarithmic arms wound round a bright core.
      const float arm = std::cos(2 * (a - 3.2f * std::log(r + 0.06f))) * 0.5f + 0.5f;
      // Cubing thins the arms, 0.5 dropping to 0.125. The last factor fades them to nothing as
      // front nears 0, so the front test leaves no visible cut.
      const float glow = std::pow(arm, 3.0f) * std::exp(-r * 2.2f) * std::clamp(p.front * 3, 0.0f, 1.0f);
      const Color arms = Mix(Colors::FromBytes(255, 90, 210), Colors::FromBytes(90, 210, 255), r * 1.6f);
      c = Mix(c, arms, glow * 1.6f * (0.6f + 0.6f * Noise(d * 9.0f)));
      c = Mix(c, Colors::FromBytes(255, 244, 214), std::exp(-r * r * 70));
    }
    // Stars: one at a jittered spot in some cells of a grid round the ball.
    const glm::vec3 g = d * 30.0f, cell = glm::floor(g);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    if (Hash(x, y, z) > 0.8f) {
      // Permuted hashes move the star by at most a quarter of a cell on each axis. Only the
      // texel's own cell is examined, so a larger shift would cut stars off at the cell borders.
      const glm::vec3 at =
          cell + glm::vec3(0.5f) + (glm::vec3(Hash(y, z, x), Hash(z, x, y), Hash(x, z, y)) - 0.5f) * 0.5f;
      const float size = 0.08f + 0.14f * Hash(z, y, x);
      c = Mix(c, Color(1, 1, 1, 1), Inside(glm::length(g - at) - size, 0.12f));
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Jade() {
  return Ball(256, 128, [](const glm::vec3& d) {
    const float n = Noise(d * 3.0f) * 0.6f + Noise(d * 7.0f) * 0.4f;
    Color c = Mix(Colors::FromBytes(26, 118, 74), Colors::FromBytes(112, 200, 146), (n - 0.25f) * 1.8f);
    c = Mix(c, Colors::FromBytes(214, 244, 222), Inside(0.7f - Noise(d * 4.0f + glm::vec3(7, 1, 3)), 0.08f) * 0.55f);
    const float vein = std::abs(Noise(d * 5.0f + glm::vec3(2, 9, 4)) - 0.5f);
    return Mix(c, Colors::FromBytes(12, 74, 44), Inside(vein - 0.012f, 0.014f) * 0.7f);
  });
}

std::shared_ptr<Texture2D> SkinTextures::Phoenix() {
  return Ball(512, 256, [](const glm::vec3& d) {
    Color c = Mix(Colors::FromBytes(196, 24, 36), Colors::FromBytes(255, 132, 26), (0.6f - d.y) * 0.75f);
    // Rows of feather scales, every other row shifted by half a scale, each with a golden rim at its lower edge.
    const float rows = (1 - d.y) * 8, row = std::floor(rows);
    // 26 is whole, so the scales join up behind the ball, where Around jumps from 1 to 0.
    const float across = Around(d) * 26 + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
    const float fx = across - std::floor(across) - 0.5f, fy = rows - row;
    // The contour rim = 0.5 runs from the scale's upper corners down to fy = 0.56 in its middle.
    const float rim = std::sqrt(fx * fx + fy * fy * 0.8f);
    c = Mix(c * 0.82f + Color(0, 0, 0, 0.18f), c, fy);
    c = Mix(c, Colors::FromBytes(255, 200, 60), Inside(std::abs(rim - 0.5f) - 0.05f, 0.04f) * 0.75f);
    const FacePoint p = OnFace(d);
    if (p.front < 0.2f) return c;
    c = Mix(c, Colors::FromBytes(255, 196, 70), Inside(Ellipse(p.x, p.y, 0, -0.42f, 0.3f, 0.24f), 0.06f) * 0.8f);
    const Color dark = Colors::FromBytes(40, 10, 16);
    for (float side : {-1.0f, 1.0f}) {
      const float cx = side * 0.25f;
      c = Mix(c, Colors::FromBytes(255, 214, 60), Inside(Ellipse(p.x, p.y, cx, 0.1f, 0.11f, 0.07f)));
      c = Mix(c, dark, Inside(Ellipse(p.x, p.y, cx, 0.1f, 0.025f, 0.065f)));
      // A fierce brow slanting down to the beak.
      const float browY = 0.2f + 0.3f * (std::abs(p.x) - 0.25f);
      if (std::abs(p.x - cx) < 0.15f) c = Mix(c, dark, Inside(std::abs(p.y - browY) - 0.02f));
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Abyss() {
  return Ball(384, 192, [](const glm::vec3& d) {
    Color c = Color(glm::vec3(Colors::FromBytes(14, 22, 46)) * (0.8f + 0.4f * Noise(d * 6.0f)), 1);
    const Color glow = Colors::FromBytes(90, 255, 236);
    const FacePoint p = OnFace(d);
    // Rows of glowing dots: one over the eyes, one under the chin, and the lateral line along the flanks.
    const float around = Around(d), rim = std::sqrt(1 - d.y * d.y);
    for (float lat : {0.62f, 0.0f, -0.7f}) {
      if (lat == 0.0f && p.front > 0.3f) continue;
      // Fewer dots fit on smaller rings: 27 at height 0.62, 34 at 0 and 24 at -0.7. Rounding makes
      // the count whole, so a row closes behind the ball without a cut dot.
      const float count = std::round(34 * std::sqrt(1 - lat * lat));
      // dx is the angle to the nearest dot in radians. Multiplied by rim below it becomes a length
      // comparable with dy, which keeps the dots round.
      const float along = around * count, dx = (along - std::floor(along) - 0.5f) / count * 2 * kPi;
      const float dy = d.y - lat;
      c = Mix(c, glow, Inside(std::sqrt(dx * dx * rim * rim + dy * dy) - 0.035f, 0.03f));
    }
    if (p.front < 0.2f) return c;
    const float mouth = Ellipse(p.x, p.y, 0, -0.18f, 0.42f, 0.2f);
    if (p.y < -0.07f && mouth < 0) {
      c = Mix(c, Colors::FromBytes(40, 4, 16), Inside(mouth, 0.02f));
      // Needle teeth hang from the upper lip and rise from the lower one.
      const float t = (p.x + 0.4f) / 0.1f, tx = std::abs(t - std::floor(t) - 0.5f) * 2;
      const float lower = -0.18f - 0.2f * std::sqrt(std::max(0.0f, 1 - (p.x / 0.42f) * (p.x / 0.42f)));
      const bool upper = p.y > -0.07f - 0.09f * (1 - tx), rising = p.y < lower + 0.07f * (1 - tx);
      if (upper || rising) c = Colors::FromBytes(236, 240, 228);
    }
    for (float side : {-1.0f, 1.0f}) {
      c = Mix(c, glow, Inside(Ellipse(p.x, p.y, side * 0.28f, 0.2f, 0.09f, 0.09f)));
      c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, side * 0.28f, 0.2f, 0.035f, 0.035f)));
    }
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::Rainbow() {
  return Ball(256, 128, [](const glm::vec3& d) {
    // Around jumps by 1 behind the ball, but the hue keeps only the fraction of h, so no seam
    // appears.
    const float h = Around(d) + 0.3f * d.y + 0.35f * Noise(d * 2.5f);
    Color c = Hue(h - std::floor(h), 0.75f);
    // Pearly streaks of white across the colours.
    const float streak = std::abs(std::sin(7 * (d.y + 0.5f * Noise(d * 3.0f + glm::vec3(4, 2, 8)))));
    return Mix(c, Color(1, 1, 1, 1), Inside(0.25f - streak, 0.15f) * 0.5f);
  });
}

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

Color Mix(const Color& a, const Color& b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Coordinates on the face: x to the viewer's right, y up, and how much the point faces the viewer.
struct FacePoint {
  float x, y, front;
};

FacePoint OnFace(const glm::vec3& d) {
  const glm::vec3 f = SkinTextures::FaceForward();
  const glm::vec3 right(1, 0, 0);
  const glm::vec3 up = glm::normalize(glm::cross(f, right)) * -1.0f;
  return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, f)};
}

// Distance from p to an ellipse-ish disc of radii (rx, ry) centred at c, in units of ry.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return (std::sqrt(dx * dx + dy * dy) - 1) * ry;
}

// Big cartoon eyes: white, a dark pupil with a highlight.
Color Eyes(const FacePoint& p, Color c, const Color& pupil) {
  if (p.front < 0.2f) return c;
  for (float side : {-1.0f, 1.0f}) {
    const float cx = side * 0.3f, cy = 0.1f;
    c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, cx, cy, 0.17f, 0.2f)));
    c = Mix(c, pupil, Inside(Ellipse(p.x, p.y, cx + 0.02f, cy - 0.03f, 0.1f, 0.12f)));
    c = Mix(c, Color(1, 1, 1, 1), Inside(Ellipse(p.x, p.y, cx + 0.06f, cy + 0.02f, 0.035f, 0.035f)));
  }
  return c;
}

float Hash(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
}  // namespace

glm::vec3 SkinTextures::FaceForward() { return glm::normalize(glm::vec3(0, 0.35f, -1)); }

float SkinTextures::Noise(const glm::vec3& p) {
  const glm::vec3 i = glm::floor(p), f = p - i;
  const glm::vec3 s = f * f * (3.0f - 2.0f * f);
  const int x = static_cast<int>(i.x), y = static_cast<int>(i.y), z = static_cast<int>(i.z);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  const float x00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), s.x);
  const float x10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), s.x);
  const float x01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), s.x);
  const float x11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), s.x);
  return lerp(lerp(x00, x10, s.y), lerp(x01, x11, s.y), s.z);
}

std::shared_ptr<Texture2D> SkinTextures::Ball(int width, int height, const Paint& paint) {
  auto t = std::make_shared<Texture2D>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      t->SetPixel(x, y, paint(SkinMeshes::SphereDirection(uv)));
    }
  t->SetWrapMode(Texture2D::WrapMode::Clamp);
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> SkinTextures::Striped() {
  const Color gores[3] = {Colors::FromBytes(255, 84, 92), Colors::FromBytes(32, 170, 230),
                          Colors::FromBytes(255, 200, 40)};
  return Ball(512, 256, [gores](const glm::vec3& d) {
    const Color white(1, 1, 1, 1);
    if (std::abs(d.y) > 0.9f) return Mix(Colors::FromBytes(255, 84, 92), white, Inside(0.96f - std::abs(d.y), 0.01f));
    const float a = (std::atan2(d.x, -d.z) + kPi) / (2 * kPi) * 6;
    const int gore = static_cast<int>(std::floor(a)) % 6;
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
    if (p.y < -0.12f && std::abs(p.x) < 0.2f)
      c = Mix(c, Colors::FromBytes(120, 30, 60), Inside(std::abs(r - 0.28f) - 0.025f));
    return c;
  });
}

std::shared_ptr<Texture2D> SkinTextures::MarbleCore() {
  return Ball(256, 128, [](const glm::vec3& d) {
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
  auto t = std::make_shared<Texture2D>(kSize, kSize, Color(1, 1, 1, 0));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      // A sliver from the lower left to the upper right, widest in its middle.
      const float along = (u + v) * 0.5f, across = std::abs(u - v);
      const float half = 0.28f * (1 - std::abs(along * 2 - 1));
      const float a = Inside((across - half) * 0.5f, 0.03f);
      t->SetPixel(x, y, Color(1, 1, 1, a));
    }
  t->SetWrapMode(Texture2D::WrapMode::Clamp);
  t->Apply();
  return t;
}

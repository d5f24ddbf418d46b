#pragma once
#include <cstdint>
#include <glm/glm.hpp>

// An RGBA colour with float channels in 0..1; .r .g .b .a name the channels.
using Color = glm::vec4;

// Colour helpers with the names game programmers know.
struct Colors final {
  // Opaque white, the neutral tint.
  static constexpr Color white{1, 1, 1, 1};
  // Opaque black.
  static constexpr Color black{0, 0, 0, 1};
  // Fully transparent black.
  static constexpr Color clear{0, 0, 0, 0};
  // A colour from 0..255 channels.
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Linear blend from a to b, t clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t) { return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f)); }
};

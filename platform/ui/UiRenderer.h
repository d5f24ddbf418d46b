#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

class Texture2D;
class UiDrawList;

// Draws a UI draw list with OpenGL (ES 3.0 subset) into the bound framebuffer:
// one draw call per batch with the small program of its colour mode, alpha
// blended, no depth, scissor for clipped batches. Its GPU copies of textures and glyph pages follow their versions.
// Needs a current context while it lives; it frees its GL objects only when
// that context is still current at destruction.
class UiRenderer final {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // True when the shader programs were built.
  bool ok() const { return programs_[0] != 0; }
  // Draws the list over what the framebuffer of that size holds.
  void Draw(const UiDrawList& list, int width, int height);
  // Draw calls of the last Draw.
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
    long lastUsed = 0;
  };
  unsigned TextureFor(const Texture2D* texture);
  unsigned GlyphPage(int page);

  static constexpr int kModes = 3;
  unsigned programs_[kModes] = {}, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int screenLocs_[kModes] = {-1, -1, -1};
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::vector<GpuTexture> glyphPages_;
  long frame_ = 0;
  int drawCalls_ = 0;
};

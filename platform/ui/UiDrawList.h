#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Rect.h"

class Texture2D;

// One frame of UI as textured, coloured triangles in screen pixels (origin
// bottom-left), grouped into batches that share textures and a clip rectangle.
// The canvas walk fills it; UiRenderer draws it in one draw call per batch.
class UiDrawList final {
 public:
  // How a vertex's colour is made.
  enum Mode : std::uint8_t { kTextured = 0, kGlyph = 1, kSolid = 2 };

  // One corner. shape carries the point relative to its rectangle's centre and
  // the half size (pixels), so the shader can round corners and soften edges.
  struct Vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8, red in the lowest byte
    glm::vec4 shape;      // local x, local y, half width, half height
    glm::vec3 params;     // corner radius, edge softness, mode
  };

  // A run of indices drawn with the same textures and clip.
  struct Batch {
    const Texture2D* texture = nullptr;  // RGBA texture of textured vertices (null: none yet)
    int glyphPage = -1;                  // glyph atlas page of glyph vertices (-1: none yet)
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  // The per-quad style: rounded corners and soft edges in pixels.
  struct Shape {
    float radius = 0;
    float softness = 0;
  };

  // Empties the list, keeping its memory.
  void Clear();
  // Sets the clip rectangle of what follows (null: none).
  void SetClip(const Rect* clip);
  // Adds a quad from four screen corners (lower-left, lower-right, upper-right,
  // upper-left) with their texture coordinates; local and halfSize describe
  // the rectangle for rounded corners.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color, Mode mode,
               const Texture2D* texture, int glyphPage, const glm::vec2 local[4], const glm::vec2& halfSize,
               const Shape& shape);
  // Adds a fan of triangles around corners[0] (radial fills); every point is
  // given with its uv and its local point.
  void AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
              const std::vector<glm::vec2>& locals, const Color& color, Mode mode, const Texture2D* texture,
              const glm::vec2& halfSize, const Shape& shape);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Quads and fan triangles added since Clear.
  std::size_t quadCount() const { return quads_; }

  // Packs a colour into RGBA8.
  static std::uint32_t Pack(const Color& c);

 private:
  Batch& BatchFor(Mode mode, const Texture2D* texture, int glyphPage);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
  bool clipped_ = false;
  Rect clip_;
  std::size_t quads_ = 0;
};

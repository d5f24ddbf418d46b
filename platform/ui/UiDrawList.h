#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Rect.h"

class Texture2D;

// One frame of UI as textured, coloured triangles in screen pixels (origin
// bottom-left), grouped into batches that share a colour mode, textures and a
// clip rectangle. The canvas walk fills it; UiRenderer draws it in one draw
// call per batch. A quad joins an earlier batch of its kind when nothing
// drawn since overlaps it, so alternating panels and labels still take a
// handful of draws without changing what covers what. RemoveHidden then
// takes out what later opaque panels cover. Rounded corners and soft edges are built into the geometry
// (an opaque inside and a ring that fades out), so the shaders stay a colour
// times at most one texture: on a software GL a per-pixel distance test costs
// several times the fill of the pixel itself.
class UiDrawList final {
 public:
  // How a batch's colour is made.
  enum Mode : std::uint8_t { kTextured = 0, kGlyph = 1, kSolid = 2 };

  // One corner: screen position, texture coordinate and RGBA8 colour (red in the lowest byte).
  struct Vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    std::uint32_t color;
  };

  // A run of indices drawn with the same mode, texture and clip.
  struct Batch {
    Mode mode = kSolid;
    const Texture2D* texture = nullptr;  // RGBA texture of a textured batch
    int glyphPage = -1;                  // glyph atlas page of a glyph batch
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
  // upper-left) with their texture coordinates. local gives the corners in
  // pixels about the centre of the rectangle of halfSize they belong to; with
  // a radius or softness the quad is cut to that rounded rectangle, its edge
  // smoothed over a pixel or faded over the softness.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color, Mode mode,
               const Texture2D* texture, int glyphPage, const glm::vec2 local[4], const glm::vec2& halfSize,
               const Shape& shape);
  // Adds a fan of triangles around points[0] (radial fills); every point is
  // given with its uv and its local point, cut to the rounded rectangle like AddQuad.
  void AddFan(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs,
              const std::vector<glm::vec2>& locals, const Color& color, Mode mode, const Texture2D* texture,
              const glm::vec2& halfSize, const Shape& shape);

  // Takes out what later opaque solid quads hide: a shape drawn earlier that lies wholly inside
  // one goes, and a large one around it gets a hole where it is covered, so a card over a
  // full-screen shade and a glow costs the picture one layer where it covers them, not three.
  void RemoveHidden();

  const std::vector<Vertex>& vertices() const { return vertices_; }
  // Every batch's indices, batch after batch.
  const std::vector<std::uint32_t>& indices() const;
  // The batches in drawing order, with their ranges of indices().
  const std::vector<Batch>& batches() const;
  // Quads and fan triangles added since Clear (a rounded quad counts once, however many triangles it takes).
  std::size_t quadCount() const { return quads_; }

  // Packs a colour into RGBA8.
  static std::uint32_t Pack(const Color& c);

 private:
  struct Affine;
  // What one quad or fan draws: its run of pool_, and, when its inside is a convex polygon of
  // vertices [polygon, polygon + corners) drawn by the run's first fan indices, that polygon.
  struct Part {
    std::uint32_t first = 0, count = 0;
    std::uint32_t polygon = 0, corners = 0, fan = 0;
    Rect box;
  };
  // A batch being filled: its parts in drawing order and the screen boxes of what it draws.
  struct Open {
    std::vector<Part> parts;
    std::vector<Rect> boxes;
  };
  // An opaque solid quad: a rectangle it surely covers, and which part it is.
  struct Occluder {
    Rect covers;
    std::size_t batch, part;
  };
  Part& BeginPart(Mode mode, const Texture2D* texture, int glyphPage, const Rect& box, std::size_t* batch = nullptr);
  void AddShaped(Part& part, const std::vector<glm::vec2>& region, const Affine& toScreen, const Affine& toUv,
                 const Color& color, const glm::vec2& halfSize, const Shape& shape);
  void NoteOccluder(const glm::vec2 corners[4], const Color& color, Mode mode, const Shape& shape, std::size_t batch);
  void Pierce(Part& part, const Rect& hole);
  void Seal() const;

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> pool_;
  std::vector<Open> open_;
  std::vector<Occluder> occluders_;
  // Filled from open_ when read.
  mutable std::vector<std::uint32_t> indices_;
  mutable std::vector<Batch> batches_;
  mutable bool sealed_ = true;
  bool clipped_ = false;
  Rect clip_;
  std::size_t quads_ = 0;
};

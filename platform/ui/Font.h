#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/MappedFile.h"
#include "platform/ui/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

// A family of faces tried in order for every character (DejaVu Sans for
// Latin and Cyrillic, Droid Sans Fallback for Chinese and Japanese), with its
// glyphs rasterized on first use into the shared glyph atlas. A character no
// face has draws as a hollow replacement box. Sizes are whole pixels. An
// operating-system family asked for by name ("Arial", drawn with Liberation
// Sans) goes first and falls back on the default faces.
class Font final {
 public:
  // One rasterized character.
  struct Glyph {
    int page = -1;                         // atlas page (-1: nothing to draw, e.g. a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at the bitmap's top row
    int width = 0, height = 0;             // bitmap size in pixels
    int bearingX = 0;                      // pen to the bitmap's left edge
    int bearingTop = 0;                    // baseline up to the bitmap's top edge
    int advance = 0;                       // pen movement
    int face = -1;                         // face that drew it (-1: the replacement box)
  };

  // The regular or bold family (bold uses DejaVu Sans Bold, else a synthetic bold).
  static Font& Get(bool bold);
  // The family of that name ("Arial"), regular or bold; an unknown name gives the default family (logged once).
  static Font& Get(std::string_view family, bool bold);
  // The atlas every font packs into.
  static GlyphAtlas& atlas();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a character at a pixel size (rasterized and cached on first use).
  const Glyph& GetGlyph(char32_t c, int pixelSize);
  // Distance from the baseline up to the top of the line.
  int ascent(int pixelSize);
  // Distance from one baseline to the next.
  int lineHeight(int pixelSize);
  // Kerning between two glyphs drawn by the same face, in pixels.
  int Kerning(const Glyph& previous, char32_t previousChar, const Glyph& next, char32_t nextChar, int pixelSize);
  // True when at least one face file could be opened.
  bool available() const { return !faces_.empty(); }

 private:
  struct Face {
    std::shared_ptr<const MappedFile> data;
    bool syntheticBold = false;
    std::unordered_map<int, TTF_Font*> sizes;
  };
  Font(bool bold, std::string_view family);
  TTF_Font* Open(Face& face, int pixelSize);
  Glyph Rasterize(char32_t c, int pixelSize);
  Glyph Box(int pixelSize);

  std::vector<Face> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

#pragma once
#include <cstdint>
#include <vector>

// Alpha pages that glyph bitmaps are packed into, shelf by shelf. Rows are
// stored top to bottom; the renderer uploads a page again when its version moves.
class GlyphAtlas final {
 public:
  // Side of a page in pixels.
  static constexpr int kPageSize = 1024;
  // Most pages kept; glyphs beyond them draw as the replacement box.
  static constexpr int kMaxPages = 8;

  // Where a bitmap landed.
  struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
  };

  // Reserves room for a w × h bitmap and copies it in (alpha bytes, rows top
  // to bottom); page -1 when the atlas is full or the bitmap too large.
  Slot Add(int w, int h, const std::uint8_t* alpha, int pitch);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Alpha bytes of a page, kPageSize × kPageSize, rows top to bottom.
  const std::vector<std::uint8_t>& pixels(int page) const { return pages_[page].pixels; }
  // Bumped on every change of the page.
  std::uint64_t version(int page) const { return pages_[page].version; }

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 1;
    int shelfY = 0, shelfH = 0, cursorX = 0;
  };
  std::vector<Page> pages_;
};

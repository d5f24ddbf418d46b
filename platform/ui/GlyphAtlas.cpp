/*
 * Packs bitmaps left to right into shelves on the newest page, and opens another page when that
 * one is full.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

GlyphAtlas::Slot GlyphAtlas::Add(int w, int h, const std::uint8_t* alpha, int pitch) {
  constexpr int kPad = 1;  // keeps bilinear sampling from bleeding in a neighbour
  if (w <= 0 || h <= 0 || w + kPad > kPageSize || h + kPad > kPageSize) return {};
  // Closes the current shelf when the row is full, so it changes the page even when it then
  // reports no room.
  auto fits = [&](Page& p) {
    if (p.cursorX + w + kPad > kPageSize) {
      p.shelfY += p.shelfH;
      p.shelfH = 0;
      p.cursorX = 0;
    }
    return p.shelfY + h + kPad <= kPageSize;
  };
  if (pages_.empty() || !fits(pages_.back())) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return {};
    Page p;
    p.pixels.assign(std::size_t(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(p));
  }
  Page& p = pages_.back();
  // Padding goes left and above: the first bitmap on a page lands at (1, 1).
  Slot s{static_cast<int>(pages_.size()) - 1, p.cursorX + kPad, p.shelfY + kPad, w, h};
  for (int row = 0; row < h; ++row)
    std::memcpy(&p.pixels[std::size_t(s.y + row) * kPageSize + s.x], alpha + std::size_t(row) * pitch, std::size_t(w));
  p.cursorX += w + kPad;
  p.shelfH = std::max(p.shelfH, h + kPad);
  ++p.version;
  return s;
}

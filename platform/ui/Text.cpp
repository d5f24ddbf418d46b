#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void Text::SetFontSize(int size) { fontSize_ = std::clamp(size, 1, 512); }

void Text::SetBestFitRange(int minSize, int maxSize) {
  bestMin_ = std::clamp(minSize, 1, 512);
  // Clamped against the minimum just stored, so the order matters: a reversed range such as (40,
  // 10) becomes 40 to 40, never an empty one.
  bestMax_ = std::clamp(maxSize, bestMin_, 512);
}

float Text::CanvasScale() const {
  // Glyphs are drawn at the canvas's pixel size, not at the element's own
  // scale, so a scale animation does not rasterize every size in between.
  const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

TextLayout::Settings Text::SettingsFor(int size, float pxPerUnit, float width) const {
  TextLayout::Settings s;
  // Size 28 at a canvas scale of 1.5 asks for 42 pixel glyphs.
  s.pixelSize = std::max(1, int(std::lround(size * pxPerUnit)));
  s.bold = bold_;
  s.font = font_.empty() ? nullptr : &Font::Get(font_, bold_);
  s.wrap = hWrap_ == HorizontalWrap::Wrap;
  // The 0.01 keeps a width of 99.995 pixels, short only by float error, from losing a whole pixel.
  // At least 1, because the layout takes 0 to mean no wrapping.
  s.maxWidth = std::max(1, int(std::floor(width * pxPerUnit + 0.01f)));
  s.richText = richText_;
  s.lineSpacing = lineSpacing_;
  return s;
}

int Text::ResolvedFontSize() {
  if (!bestFit_) return fontSize_;
  const RectTransform* rt = rectTransform();
  if (!rt) return fontSize_;
  const glm::vec2 size = rt->size();
  const float k = CanvasScale();
  // Wrapped lines are already broken at the width, so only their height decides; overflowing lines
  // must pass both tests.
  auto fits = [&](int s) {
    auto l = TextLayout::Build(text_, SettingsFor(s, k, size.x));
    return l->height <= size.y * k + 0.5f && (hWrap_ == HorizontalWrap::Wrap || l->width <= size.x * k + 0.5f);
  };
  int lo = bestMin_, hi = bestMax_;
  // When even the smallest size is too large it is used anyway, and Place() may then truncate
  // lines.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // From here lo is a size known to fit. Rounding up is what ends the loop: with lo 10 and hi
    // 11, rounding down would test 10 again and again. The search relies on larger sizes not
    // fitting once a smaller one fails.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

Text::Placement Text::Place() {
  Placement p;
  const RectTransform* rt = rectTransform();
  // Without a rectangle the layout stays null and the line count 0; callers must test the layout
  // before using it.
  if (!rt) return p;
  const Rect r = rt->rect();
  p.pxPerUnit = CanvasScale();
  p.layout = TextLayout::Build(text_, SettingsFor(ResolvedFontSize(), p.pxPerUnit, r.width));
  const TextLayout::Result& l = *p.layout;
  const float inv = 1.0f / p.pxPerUnit;
  p.lineStep = l.lineHeight * inv;
  p.lines = int(l.lines.size());
  // Height of one line without the spacing factor. Three lines of a 30 pixel font at spacing 1.5
  // are 45 apart and 120 high, so 120 - 2 * 45 gives back 30.
  const float fullLine = (l.lines.empty() ? 0 : l.height - l.lineHeight * float(l.lines.size() - 1)) * inv;
  if (vWrap_ == VerticalWrap::Truncate && p.lines > 0) {
    // The first line needs fullLine and each further one lineStep: a height of 100 with 30 and 45
    // holds 1 + floor(70 / 45) = 2 lines.
    const int fit =
        r.height + 0.5f * inv >= fullLine ? 1 + int(std::floor((r.height - fullLine) / p.lineStep + 1e-3f)) : 0;
    p.lines = std::clamp(fit, 0, p.lines);
  }
  // Counts only the lines kept, so a truncated block is still centred or bottom-aligned as a
  // whole.
  const float blockH = p.lines > 0 ? p.lineStep * float(p.lines - 1) + fullLine : 0;
  // The anchors are declared row by row, so dividing by 3 gives the row and the remainder the
  // column: MiddleRight is 5, row 1 and column 2. Reordering TextAnchor would break this.
  const int row = int(alignment_) / 3;
  float top = r.yMax();
  if (row == 1) top = r.center().y + blockH * 0.5f;
  if (row == 2) top = r.yMin() + blockH;
  p.origin = {r.xMin(), top};
  return p;
}

float Text::LineOffset(const Placement& p, int line) const {
  const RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : 0;
  const float lineW = p.layout->lines[std::size_t(line)].width / p.pxPerUnit;
  switch (int(alignment_) % 3) {
    case 1:
      // Negative when the line is wider than the rectangle: 140 in 100 gives -20, hanging over
      // both sides equally.
      return (width - lineW) * 0.5f;
    case 2:
      return width - lineW;
    default:
      return 0;
  }
}

float Text::preferredWidth() {
  const float k = CanvasScale();
  // Measures at the set font size, not the best-fit one, so the answer does not depend on the
  // rectangle.
  TextLayout::Settings s = SettingsFor(fontSize_, k, 0);
  s.wrap = false;
  return TextLayout::Build(text_, s)->width / k;
}

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  const float k = CanvasScale();
  return TextLayout::Build(text_, SettingsFor(fontSize_, k, rt ? rt->size().x : 0))->height / k;
}

int Text::visibleLineCount() { return Place().lines; }

bool Text::FitsRect() {
  const RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return true;
  const Rect r = rt->rect();
  const float k = CanvasScale();
  // The whole layout is measured, before any truncation, so dropped lines count as not fitting.
  const auto layout = TextLayout::Build(text_, SettingsFor(ResolvedFontSize(), k, r.width));
  // Half a pixel of slack, as best fit allows.
  if (layout->height > r.height * k + 0.5f) return false;
  // Matters for overflowing lines, and for a single glyph wider than the wrap width.
  for (const auto& line : layout->lines)
    if (line.width > r.width * k + 0.5f) return false;
  return true;
}

glm::vec2 Text::EndOfTextLocal() {
  const Placement p = Place();
  if (!p.layout) return glm::vec2(0);
  if (p.lines == 0) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const int col = int(alignment_) % 3;
    const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x : r.xMax();
    return {x, p.origin.y - p.layout->ascent / p.pxPerUnit};
  }
  const int last = p.lines - 1;
  const auto& line = p.layout->lines[std::size_t(last)];
  float pen = 0;
  // Empty text, or text ending in a newline, has a last line without glyphs; the pen stays 0 and
  // LineOffset alone places the point.
  if (line.count > 0) {
    const auto& g = p.layout->glyphs[std::size_t(line.first + line.count - 1)];
    // Uses the advance, so trailing spaces move the point on although the line's width leaves them
    // out.
    pen = g.x + float(g.glyph.advance);
  }
  const float baseline = p.origin.y - (p.layout->ascent + last * p.layout->lineHeight) / p.pxPerUnit;
  return {p.origin.x + LineOffset(p, last) + pen / p.pxPerUnit, baseline};
}

void Text::Populate(UiDrawList& out) {
  if (text_.empty()) return;
  const Placement p = Place();
  if (!p.layout || p.lines == 0) return;
  const TextLayout::Result& l = *p.layout;
  const glm::mat4& m = transform()->localToWorldMatrix();
  const float sx = glm::length(glm::vec2(m[0])), sy = glm::length(glm::vec2(m[1]));
  // Axis-aligned text at its canvas scale lands on whole pixels, which keeps it sharp.
  const bool snap = std::abs(m[0].y) < 1e-4f && std::abs(m[1].x) < 1e-4f && std::abs(sx - p.pxPerUnit) < 1e-3f &&
                    std::abs(sy - p.pxPerUnit) < 1e-3f;
  const float inv = 1.0f / p.pxPerUnit;
  const Color base = drawColor();
  const float tintAlpha = transitionTint().a;
  // Glyphs are stored line by line, so stopping at the end of the last visible line leaves out the
  // truncated ones.
  const int lastGlyph = l.lines[std::size_t(p.lines - 1)].first + l.lines[std::size_t(p.lines - 1)].count;

  // Draws the visible text once, moved by offset in local units. An override colour replaces
  // markup colours too, which keeps shadow and outline in one colour.
  auto emitAll = [&](const glm::vec2& offset, const Color* override) {
    int line = -1;
    float lineX = 0, baseline = 0;
    for (int i = 0; i < lastGlyph; ++i) {
      const TextLayout::PlacedGlyph& pg = l.glyphs[std::size_t(i)];
      // Skipping is harmless to the glyphs after it, whose positions already include its advance.
      if (pg.glyph.page < 0) continue;
      if (pg.line != line) {
        line = pg.line;
        lineX = p.origin.x + LineOffset(p, line);
        baseline = p.origin.y - (l.ascent + float(line) * l.lineHeight) * inv;
      }
      const float x0 = lineX + (pg.x + float(pg.glyph.bearingX)) * inv + offset.x;
      const float y1 = baseline + float(pg.glyph.bearingTop) * inv + offset.y;
      const float w = float(pg.glyph.width) * inv, h = float(pg.glyph.height) * inv;
      const glm::vec2 local[4] = {{x0, y1 - h}, {x0 + w, y1 - h}, {x0 + w, y1}, {x0, y1}};
      glm::vec2 corners[4];
      for (int k = 0; k < 4; ++k) corners[k] = glm::vec2(m * glm::vec4(local[k], 0, 1));
      if (snap) {
        // One shift, taken from the upper-left corner, moves all four. Rounding each corner by
        // itself could stretch a glyph by a pixel.
        const glm::vec2 d = glm::round(corners[3]) - corners[3];
        for (auto& c : corners) c += d;
      }
      const glm::vec2 uvs[4] = {{pg.glyph.u0, pg.glyph.v1},
                                {pg.glyph.u1, pg.glyph.v1},
                                {pg.glyph.u1, pg.glyph.v0},
                                {pg.glyph.u0, pg.glyph.v0}};
      Color c = override ? *override : pg.colored ? Color(glm::vec3(pg.color), pg.color.a * base.a) : base;
      if (pg.colored && !override) c *= Color(glm::vec3(transitionTint()), 1);
      static const glm::vec2 kNoShape[4] = {};
      out.AddQuad(corners, uvs, c, UiDrawList::kGlyph, nullptr, pg.glyph.page, kNoShape, glm::vec2(0), {});
    }
  };
  if (shadowColor_.a > 0) {
    const Color shadow{glm::vec3(shadowColor_), shadowColor_.a * base.a * tintAlpha};
    emitAll(shadowOffset_, &shadow);
  }
  if (outlineColor_.a > 0 && outlineWidth_ > 0) {
    // Eight copies around the glyph read as a solid rim at the widths labels use (a few units).
    const Color outline{glm::vec3(outlineColor_), outlineColor_.a * base.a * tintAlpha};
    // 0.7071 puts the diagonal copies at the same distance as the straight ones: a width of 2
    // moves them 1.414 on each axis.
    const float w = outlineWidth_, d = outlineWidth_ * 0.7071f;
    for (const glm::vec2 offset : {glm::vec2{w, 0}, glm::vec2{-w, 0}, glm::vec2{0, w}, glm::vec2{0, -w},
                                   glm::vec2{d, d}, glm::vec2{-d, d}, glm::vec2{d, -d}, glm::vec2{-d, -d}})
      emitAll(offset, &outline);
  }
  emitAll(glm::vec2(0), nullptr);
}

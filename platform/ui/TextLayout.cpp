/*
 * Breaks text into lines of placed glyphs and shares the results through one cache for the whole
 * process. Build() looks up the text with its settings and calls Compute() on a miss. Compute()
 * flattens the markup runs into one item per character, then walks them once, remembering the last
 * place a line may end and emitting a line at each newline or overflow. Results are const and
 * shared, so a caller's layout outlives a cleared cache. The cache takes no lock, so calls must
 * not overlap between threads.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/ui/RichText.h"

namespace {
constexpr std::size_t kMaxCache = 4096;

struct Key {
  std::string text;
  TextLayout::Settings s;
  bool operator==(const Key&) const = default;
};

// Equality compares each field of Settings by default, but this hash names its fields by hand. A
// new field left out here still gives correct lookups, only more collisions.
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::size_t(k.s.pixelSize));
    mix(std::size_t(k.s.maxWidth));
    mix(std::size_t(k.s.bold) | std::size_t(k.s.wrap) << 1 | std::size_t(k.s.richText) << 2);
    mix(std::hash<float>()(k.s.lineSpacing));
    mix(std::hash<const Font*>()(k.s.font));
    return h;
  }
};

std::unordered_map<Key, std::shared_ptr<const TextLayout::Result>, KeyHash>& Cache() {
  static std::unordered_map<Key, std::shared_ptr<const TextLayout::Result>, KeyHash> c;
  return c;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that must not start a line (closing marks of CJK typesetting).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing = U"、。，．！？）」』】〉》〕”’ー・：；,.!?)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

struct Item {
  char32_t c;
  Font::Glyph g;
  float x = 0;
  bool colored = false;
  Color color{1};
};

std::shared_ptr<const TextLayout::Result> Compute(std::string_view text, const TextLayout::Settings& s) {
  Font& font = s.font ? *s.font : Font::Get(s.bold);
  const int px = std::clamp(s.pixelSize, 1, 512);
  auto result = std::make_shared<TextLayout::Result>();
  result->ascent = float(font.ascent(px));
  result->lineHeight = float(font.lineHeight(px)) * (s.lineSpacing > 0 ? s.lineSpacing : 1.0f);

  std::vector<Item> items;
  auto addText = [&](std::string_view t, bool colored, const Color& color) {
    for (char32_t c : TextLayout::DecodeUtf8(t)) {
      // Dropping it makes a CR LF pair count as one line break.
      if (c == '\r') continue;
      // A tab is drawn with the space's glyph, but the item keeps the tab character.
      const char32_t shown = c == '\t' ? U' ' : c;
      items.push_back({c, c == '\n' ? Font::Glyph{} : font.GetGlyph(shown, px), 0, colored, color});
    }
  };
  if (s.richText) {
    for (const RichText::Run& r : RichText::Parse(text)) addText(r.text, r.colored, r.color);
  } else {
    addText(text, false, Colors::white);
  }

  const bool wrap = s.wrap && s.maxWidth > 0;
  // Writes items [from, to) as one line. Newlines, and spaces skipped at a wrap, fall in no range,
  // so glyph indices do not match character indices.
  auto emit = [&](std::size_t from, std::size_t to) {
    TextLayout::Line line;
    line.first = int(result->glyphs.size());
    float pen = 0, inked = 0;
    const Item* prev = nullptr;
    for (std::size_t i = from; i < to; ++i) {
      const Item& it = items[i];
      if (prev) pen += float(font.Kerning(prev->g, prev->c, it.g, it.c, px));
      result->glyphs.push_back({it.g, pen, int(result->lines.size()), it.colored, it.color});
      pen += float(it.g.advance);
      // The width stops at the last character that is no space, so trailing spaces do not shift
      // centred or right-aligned lines.
      if (!IsSpace(it.c)) inked = pen;
      prev = &it;
    }
    line.count = int(result->glyphs.size()) - line.first;
    line.width = inked;
    result->width = std::max(result->width, inked);
    result->lines.push_back(line);
  };

  std::size_t start = 0;
  std::size_t breakAt = 0;  // a line may end before this item (0: no chance yet)
  float x = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const char32_t c = items[i].c;
    if (c == '\n') {
      emit(start, i);
      start = i + 1;
      breakAt = 0;
      x = 0;
      continue;
    }
    // A break is allowed on either side of a CJK character, but a closing mark stays with the
    // character before it.
    if (i > start && (TextLayout::IsCjk(c) || TextLayout::IsCjk(items[i - 1].c)) && !NoBreakBefore(c) && !IsSpace(c))
      breakAt = i;
    // Ink may reach past the advance, so the larger of the two has to fit.
    const float right = x + float(std::max(items[i].g.advance, items[i].g.bearingX + items[i].g.width));
    // Requiring i > start gives each wrapped line at least one item, even when a glyph is wider
    // than the line. Spaces never cause a wrap; they hang past the edge.
    if (wrap && i > start && !IsSpace(c) && right > float(s.maxWidth)) {
      // With 10 pixel letters and spaces and a width of 50, "aaa bbb" overflows at its second b.
      // The cut is 4, just after the space, so "aaa " is emitted with width 30 and x restarts at
      // 10 for the b carried over. Without a break place the word is cut at i.
      const std::size_t cut = breakAt > start ? breakAt : i;
      emit(start, cut);
      start = cut;
      while (start < items.size() && IsSpace(items[start].c) && items[start].c != '\n') ++start;
      breakAt = 0;
      x = 0;
      for (std::size_t k = start; k < i; ++k) x += float(items[k].g.advance);
    }
    x += float(items[i].g.advance);
    if (IsSpace(c)) breakAt = i + 1;
  }
  // Runs even with nothing left, so empty text has one empty line and "a\n" has two; lines is
  // never empty.
  emit(start, items.size());
  // Spacing counts only between baselines; the last line adds the font's plain height, which
  // Text::Place() works back out.
  result->height =
      result->lines.empty() ? 0 : result->lineHeight * float(result->lines.size() - 1) + float(font.lineHeight(px));
  return result;
}
}  // namespace

std::shared_ptr<const TextLayout::Result> TextLayout::Build(std::string_view text, const Settings& s) {
  auto& cache = Cache();
  Key key{std::string(text), s};
  // Labels of different widths then share one entry.
  if (!key.s.wrap) key.s.maxWidth = 0;  // width does not matter without wrapping
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Everything goes at once; texts still in use are laid out again at their next Build().
  if (cache.size() >= kMaxCache) cache.clear();
  auto r = Compute(text, key.s);
  cache.emplace(std::move(key), r);
  return r;
}

std::size_t TextLayout::cacheSize() { return Cache().size(); }
void TextLayout::ClearCache() { Cache().clear(); }

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE6 starts three bytes. A stray continuation byte gives 0
    // and is rejected below.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    bool ok = len > 0 && i + std::size_t(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cb & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3f);
    }
    // Surrogates and values above 0x10FFFF are not characters, even when their bytes are well
    // formed.
    if (ok && (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))) ok = false;
    if (!ok) {
      out.push_back(0xfffd);
      // Moves one byte only, so a good character after a broken start survives: E6 41 gives U+FFFD
      // and then A.
      ++i;
      continue;
    }
    out.push_back(c);
    i += std::size_t(len);
  }
  return out;
}

bool TextLayout::IsCjk(char32_t c) {
  // Kana lies in the first range, as does the ideographic space, which is why the line breaker
  // also tests IsSpace. The second holds Hangul syllables, so Korean may break inside a word too.
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2fa1f);
}

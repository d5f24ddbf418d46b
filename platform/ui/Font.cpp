/*
 * Turns characters into glyph bitmaps with SDL_ttf and packs them into one atlas shared by all
 * fonts. A Font holds an ordered list of faces over mapped files; GetGlyph looks in its cache and
 * otherwise has Rasterize try the faces in order, trim the bitmap and store it, with Box as the
 * last resort. Faces are opened once per pixel size through Open, which the line metrics and
 * Kerning use as well. Cached results include failures, so they are not tried again.
 */
#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
constexpr char32_t kBoxKey = 0x110000;  // outside Unicode: the replacement box

// Packaged fonts win over the system's, so a port can ship its own.
// Fonts are mapped rather than read: the fallback face alone is 4 MB, of which a game's texts touch little.
std::shared_ptr<const MappedFile> LoadFontFile(const char* fileName, const char* systemPath) {
  // Keyed by file name, so regular, bold and Arial fonts share one mapping of a fallback file. A
  // null result is kept too, and a missing file is not searched for again.
  static std::map<std::string, std::shared_ptr<const MappedFile>> cache;
  if (auto it = cache.find(fileName); it != cache.end()) return it->second;
  std::filesystem::path path = systemPath;
  if (auto packaged = Resources::Locate(std::string("fonts/") + fileName)) path = *packaged;
  return cache[fileName] = MappedFile::Open(path);
}

bool EnsureTtf() {
  // The static runs the start-up once; a failure is logged once and stays the answer for the rest
  // of the process.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("text cannot be drawn: SDL_ttf does not start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// The size fills the low 16 bits and the character the bits above: 'A' (0x41) at 32 pixels gives
// 0x410020. Sizes must stay below 65536 to keep keys distinct.
std::uint64_t Key(char32_t c, int px) { return (std::uint64_t(c) << 16) | std::uint64_t(px & 0xffff); }

// Points a glyph at the bitmap an atlas slot holds.
void PlaceIn(const GlyphAtlas::Slot& slot, Font::Glyph& g) {
  const float inv = 1.0f / GlyphAtlas::kPageSize;
  g.page = slot.page;
  g.width = slot.w;
  g.height = slot.h;
  g.u0 = slot.x * inv;
  g.v0 = slot.y * inv;
  g.u1 = (slot.x + slot.w) * inv;
  g.v1 = (slot.y + slot.h) * inv;
}
}  // namespace

GlyphAtlas& Font::atlas() {
  static GlyphAtlas a;
  return a;
}

Font& Font::Get(bool bold) {
  // Both weights are built on the first call, whichever one was asked for.
  static Font regular(false, {}), heavy(true, {});
  return bold ? heavy : regular;
}

Font& Font::Get(std::string_view family, bool bold) {
  if (family.empty()) return Get(bold);
  if (family != "Arial") {
    Log::WarningOnce("font-family:" + std::string(family),
                     "font family '" + std::string(family) + "' is not installed; using the default family");
    return Get(bold);
  }
  static std::unique_ptr<Font> regular, heavy;
  std::unique_ptr<Font>& f = bold ? heavy : regular;
  // Built on first request for that weight. The constructor is private, so std::make_unique could
  // not call it.
  if (!f) f.reset(new Font(bold, family));
  return *f;
}

Font::Font(bool bold, std::string_view family) {
  // Without SDL_ttf the face list stays empty: available() is false, metrics come from the size
  // alone and characters draw as boxes.
  if (!EnsureTtf()) return;
  struct Source {
    const char* file;
    const char* path;
    bool synthetic;
  };
  // "Arial" is not shipped on Linux; Liberation Sans has its metrics.
  if (family == "Arial") {
    const Source regular{"LiberationSans-Regular.ttf",
                         "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", false};
    const Source heavy{"LiberationSans-Bold.ttf", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                       false};
    const Source& s = bold ? heavy : regular;
    if (auto data = LoadFontFile(s.file, s.path))
      faces_.push_back(Face{std::move(data), false, {}});
    else
      Log::WarningOnce(std::string("font:") + s.file,
                       std::string("font '") + s.path + "' is missing; Arial text uses DejaVu Sans");
  }
  // Counts the faces of the named family, so the check in the loop below sees only whether the
  // default bold face was added.
  const std::size_t named = faces_.size();
  const std::array<Source, 3> sources = {{
      {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", false},
      {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
      {"DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", true},
  }};
  // A regular font starts at index 1 and skips the bold file. A bold Arial with every file present
  // ends up with Liberation Sans Bold, DejaVu Sans Bold and the synthetic-bold fallback; DejaVu
  // Sans is left out because two faces exceed the one named.
  for (std::size_t i = bold ? 0 : 1; i < sources.size(); ++i) {
    const Source& s = sources[i];
    auto data = LoadFontFile(s.file, s.path);
    if (!data) {
      Log::WarningOnce(std::string("font:") + s.file,
                       std::string("font '") + s.path + "' is missing; its characters draw as boxes");
      continue;
    }
    // DejaVu Sans stands in (made bold) when its bold face is missing.
    if (bold && i == 1 && faces_.size() > named) continue;
    faces_.push_back(Face{std::move(data), bold && (s.synthetic || i == 1), {}});
  }
}

Font::~Font() {
  // Fonts live until the process ends; SDL_ttf may already be shut down then.
  if (!TTF_WasInit()) return;
  // Closed in the destructor body because the fonts still read from the mapped files, which faces_
  // releases only afterwards.
  for (Face& f : faces_)
    for (auto& [px, font] : f.sizes) TTF_CloseFont(font);
}

TTF_Font* Font::Open(Face& face, int px) {
  auto it = face.sizes.find(px);
  if (it != face.sizes.end()) return it->second;
  // The stream reads the mapping in place, so face.data must outlive every font opened from it.
  // The argument 1 hands the stream to SDL_ttf, which closes it with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(face.data->data(), static_cast<int>(face.data->size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    Log::WarningOnce("font-open", std::string("a font cannot be opened: ") + TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (face.syntheticBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  }
  // A null is stored as well, so a size that failed to open is not tried again.
  face.sizes[px] = f;
  return f;
}

// The first face that opens sets the ascent for the whole line, even if other faces draw some of
// its characters. With none, 20 pixels give 16.
int Font::ascent(int px) {
  for (Face& f : faces_)
    if (TTF_Font* t = Open(f, px)) return TTF_FontAscent(t);
  return px * 4 / 5;
}

// Uses the same face order as ascent; with no face, 20 pixels give 24. The result is at least 1,
// so lines always advance.
int Font::lineHeight(int px) {
  for (Face& f : faces_)
    if (TTF_Font* t = Open(f, px)) return std::max(TTF_FontLineSkip(t), 1);
  return std::max(px * 6 / 5, 1);
}

const Font::Glyph& Font::GetGlyph(char32_t c, int px) {
  // Keeps the size within the 16 bits that Key gives it and bounds the bitmap size.
  px = std::clamp(px, 1, 512);
  const std::uint64_t key = Key(c, px);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // Rasterize may insert a box into glyphs_ itself, which can invalidate iterators, so the
  // iterator found above is not reused. References to elements survive a rehash, so callers may
  // hold the returned glyph as long as the font.
  return glyphs_.emplace(key, Rasterize(c, px)).first->second;
}

Font::Glyph Font::Rasterize(char32_t c, int px) {
  for (std::size_t fi = 0; fi < faces_.size(); ++fi) {
    TTF_Font* f = Open(faces_[fi], px);
    // A face that fails to open or lacks the character passes it on to the next one.
    if (!f || !TTF_GlyphIsProvided32(f, c)) continue;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    Glyph g;
    g.face = static_cast<int>(fi);
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    if (!s) return g;  // nothing visible (a space)
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Trim the empty margin so the atlas holds only inked pixels.
    const auto* px32 = static_cast<const std::uint32_t*>(argb->pixels);
    // The surface pitch is in bytes; the loops below index 32-bit pixels.
    const int pitch = argb->pitch / 4;
    int top = argb->h, bottom = -1, left = argb->w, right = -1;
    for (int y = 0; y < argb->h; ++y)
      for (int x = 0; x < argb->w; ++x)
        if ((px32[y * pitch + x] >> 24) != 0) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // A bitmap with no ink leaves bottom at -1; the glyph then keeps its advance and has no page.
    if (bottom >= 0) {
      const int w = right - left + 1, h = bottom - top + 1;
      std::vector<std::uint8_t> alpha(std::size_t(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          alpha[std::size_t(y) * w + x] = std::uint8_t(px32[(top + y) * pitch + left + x] >> 24);
      const GlyphAtlas::Slot slot = atlas().Add(w, h, alpha.data(), w);
      if (slot.page < 0) {
        Log::WarningOnce("glyph-atlas-full", "the glyph atlas is full; further characters draw as boxes");
        SDL_FreeSurface(argb);
        Glyph box = Box(px);
        // The character's own advance is kept, so text is spaced as if the glyph had been drawn.
        box.advance = advance;
        return box;
      }
      // SDL_ttf puts the pen at x = max(0, -minx) and the baseline at the ascent row.
      const int originX = std::max(0, -minx);
      PlaceIn(slot, g);
      // With minx at -2 the pen sits in column 2, so ink starting in column 0 gets bearing -2.
      // With an ascent of 30 and ink from row 8, the top lies 22 pixels above the baseline.
      g.bearingX = left - originX;
      g.bearingTop = TTF_FontAscent(f) - top;
    }
    SDL_FreeSurface(argb);
    return g;
  }
  Log::WarningOnce("glyph-missing:" + std::to_string(std::uint32_t(c)),
                   "no font has character U+" + std::to_string(std::uint32_t(c)) + "; drawing a box");
  return Box(px);
}

Font::Glyph Font::Box(int px) {
  const std::uint64_t key = Key(kBoxKey, px);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // A hollow box, the usual sign for a character the fonts lack.
  const int w = std::max(3, px * 9 / 20), h = std::max(4, px * 7 / 10);
  const int stroke = std::max(1, px / 16);
  std::vector<std::uint8_t> alpha(std::size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke) alpha[std::size_t(y) * w + x] = 255;
  Glyph g;
  const GlyphAtlas::Slot slot = atlas().Add(w, h, alpha.data(), w);
  g.advance = w + std::max(1, px / 8);
  // With the atlas full the box keeps only its advance and draws nothing. It is cached in that
  // state too.
  if (slot.page >= 0) {
    PlaceIn(slot, g);
    g.bearingX = std::max(1, px / 16);
    g.bearingTop = h;
  }
  glyphs_.emplace(key, g);
  return g;
}

int Font::Kerning(const Glyph& previous, char32_t previousChar, const Glyph& next, char32_t nextChar, int px) {
  // A face number is an index into this font's own faces_, so both glyphs must come from this
  // font. Boxes have face -1 and are never kerned.
  if (previous.face < 0 || previous.face != next.face) return 0;
  TTF_Font* f = Open(faces_[std::size_t(previous.face)], px);
  return f ? TTF_GetFontKerningSizeGlyphs32(f, previousChar, nextChar) : 0;
}

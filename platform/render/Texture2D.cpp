#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
// A picture file's pixels, rows bottom to top, or why it could not be read.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::string error;
};

// Touches no engine state and logs nothing, so it may run on any thread.
Decoded Decode(const std::filesystem::path& file) {
  Decoded d;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    d.error = "cannot load the picture '" + file.string() + "': " + IMG_GetError();
    return d;
  }
  // A PNG with an alpha channel decodes as RGBA already: a conversion would only copy it.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    d.error = "cannot convert the picture '" + file.string() + "': " + SDL_GetError();
    return d;
  }
  d.width = rgba->w;
  d.height = rgba->h;
  const std::size_t row = std::size_t(rgba->w) * 4;
  d.rgba.resize(row * rgba->h);
  SDL_LockSurface(rgba);
  // Files store rows top to bottom; one pass both flips and copies them.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&d.rgba[row * std::size_t(rgba->h - 1 - y)],
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return d;
}

// Decodes started by Preload, by located file, until a LoadResource takes them. One never taken
// is waited for when the process ends.
struct Pending {
  std::mutex mutex;
  std::map<std::filesystem::path, std::future<Decoded>> decodes;
};
Pending& P() {
  static Pending p;
  return p;
}

bool FitsPicture(int width, int height, std::size_t bytes) {
  if (width >= 1 && height >= 1 && bytes == std::size_t(width) * height * 4) return true;
  Log::Warning("texture from pixels: " + std::to_string(bytes) + " bytes do not make a " + std::to_string(width) + "x" +
               std::to_string(height) + " RGBA picture");
  return false;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::size_t(width_) * height_ * 4) {
  const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgbaBottomUp)
    : width_(width), height_(height), pixels_(std::move(rgbaBottomUp)) {}

Texture2D::Texture2D(int width, int height, Unpainted) : width_(std::max(1, width)), height_(std::max(1, height)) {}

std::shared_ptr<Texture2D> Texture2D::Painted(int width, int height, std::function<void(Texture2D&)> paint) {
  std::shared_ptr<Texture2D> t(new Texture2D(width, height, Unpainted{}));
  t->painter_ = std::move(paint);
  if (!t->painter_) t->Paint();
  return t;
}

void Texture2D::Paint() const {
  if (!pixels_.empty()) return;
  pixels_.assign(std::size_t(width_) * height_ * 4, 255);
  // Taken out first: the painter's own reads and writes must not paint again.
  const auto paint = std::move(painter_);
  painter_ = nullptr;
  // Objects are never made const, so the painter may write to this one.
  if (paint) paint(const_cast<Texture2D&>(*this));
}

std::shared_ptr<Texture2D> Texture2D::FromPixelsTopDown(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (!FitsPicture(width, height, rgba.size())) return nullptr;
  std::vector<std::uint8_t> flipped(rgba.size());
  const std::size_t row = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(&flipped[row * (height - 1 - y)], &rgba[row * y], row);
  return FromPixelsBottomUp(width, height, std::move(flipped));
}

std::shared_ptr<Texture2D> Texture2D::FromPixelsBottomUp(int width, int height, std::vector<std::uint8_t> rgba) {
  if (!FitsPicture(width, height, rgba.size())) return nullptr;
  return std::shared_ptr<Texture2D>(new Texture2D(width, height, std::move(rgba)));
}

namespace {
// A decoded file's picture named after the file, or null with its error logged.
std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& file, Decoded&& d) {
  if (!d.error.empty()) {
    Log::Warning(d.error);
    return nullptr;
  }
  auto t = Texture2D::FromPixelsBottomUp(d.width, d.height, std::move(d.rgba));
  if (t) t->SetName(file.stem().string());
  return t;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file) { return FromFile(file, Decode(file)); }

void Texture2D::Preload(std::string_view resourcePath) {
  auto path = Resources::Locate(resourcePath);
  if (!path || AssetCache::Find<Texture2D>("texture:" + path->string())) return;
  Pending& p = P();
  std::lock_guard lock(p.mutex);
  if (p.decodes.count(*path)) return;
  p.decodes.emplace(*path, std::async(std::launch::async, [file = *path] {
    Decoded d = Decode(file);
    // SDL keeps a failed load's error in storage of this thread, which SDL did not start
    // and so does not free when it ends.
    SDL_TLSCleanup();
    return d;
  }));
}

std::shared_ptr<Texture2D> Texture2D::LoadResource(std::string_view resourcePath) {
  auto path = Resources::Locate(resourcePath);
  if (!path) {
    Log::Warning("no packaged picture '" + std::string(resourcePath) + "'");
    return nullptr;
  }
  const std::string key = "texture:" + path->string();
  if (auto kept = AssetCache::Find<Texture2D>(key)) return kept;
  std::future<Decoded> started;
  {
    Pending& p = P();
    std::lock_guard lock(p.mutex);
    if (auto it = p.decodes.find(*path); it != p.decodes.end()) {
      started = std::move(it->second);
      p.decodes.erase(it);
    }
  }
  return AssetCache::Keep(key, FromFile(*path, started.valid() ? started.get() : Decode(*path)));
}

Color Texture2D::GetPixel(int x, int y) const {
  Paint();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  return Colors::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  Paint();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

namespace {
// The PNG is made in memory and written in one checked pass: the image
// library's own file writer reports success even when its writes failed
// (a full disk), and the game must not call a lost picture saved.
bool EncodePng(SDL_Surface* surface, std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* c, Sint64, int whence) -> Sint64 {
    // Only "where am I" is asked for; the encoder writes straight through.
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? c->size(c) : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    auto* buffer = static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
  return ok && !out.empty();
}

// Every write up to the close is checked, so a full disk or a size limit is reported.
bool WriteWholeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) {
    Log::Error("cannot write '" + file.string() + "': " + std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  Log::Error("cannot write '" + file.string() + "': " + std::strerror(written ? errno : writeErrno));
  return false;
}
}  // namespace

bool Texture2D::SavePNG(const std::filesystem::path& file) const { return SavePNG(file, width_, height_, pixels()); }

bool Texture2D::SavePNG(const std::filesystem::path& file, int width, int height,
                        const std::vector<std::uint8_t>& rgbaBottomUp) {
  if (width < 1 || height < 1 || rgbaBottomUp.size() != std::size_t(width) * height * 4) {
    Log::Error("cannot write '" + file.string() + "': the picture has no pixels");
    return false;
  }
  // Image files run top to bottom.
  std::vector<std::uint8_t> topDown(rgbaBottomUp.size());
  const std::size_t row = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(&topDown[row * y], &rgbaBottomUp[row * (height - 1 - y)], row);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, static_cast<int>(row),
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("cannot write '" + file.string() + "': " + SDL_GetError());
    return false;
  }
  std::vector<std::uint8_t> png;
  const bool encoded = EncodePng(s, png);
  SDL_FreeSurface(s);
  if (!encoded) {
    Log::Error("cannot write '" + file.string() + "': " + IMG_GetError());
    return false;
  }
  return WriteWholeFile(file, png);
}

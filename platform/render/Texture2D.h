#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Color.h"

// An RGBA8 picture on the CPU with a GPU copy the renderer keeps in step.
// Rows run bottom to top, as texture coordinates do.
class Texture2D final : public Object {
 public:
  enum class FilterMode { Point, Bilinear };
  enum class WrapMode { Repeat, Clamp };

  // A width × height texture filled with a colour (sizes below 1 become 1).
  Texture2D(int width, int height, const Color& fill = Colors::white);
  // Loads a PNG (or any format SDL2_image reads); null (logged) when it cannot.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
  // Loads a packaged PNG by resource path, shared with every other caller of the same path (copy it
  // before changing its pixels); null (logged) when absent or unreadable.
  static std::shared_ptr<Texture2D> LoadResource(std::string_view resourcePath);
  // Starts decoding a packaged picture on a worker thread, so the LoadResource of it that follows
  // finds its pixels ready: a big picture the first scene shows decodes while the window opens.
  // Nothing else changes: a picture that is absent or unreadable is logged by that LoadResource.
  static void Preload(std::string_view resourcePath);
  // A width × height texture painted by paint the first time its pixels are read (drawn, sampled,
  // saved): a picture nobody shows costs neither the painting nor its memory. paint starts on white.
  static std::shared_ptr<Texture2D> Painted(int width, int height, std::function<void(Texture2D&)> paint);
  // From RGBA8 bytes, rows top to bottom as image files store them; null when the size does not fit.
  static std::shared_ptr<Texture2D> FromPixelsTopDown(int width, int height, const std::vector<std::uint8_t>& rgba);
  // Takes over RGBA8 bytes whose rows run bottom to top, without a copy; null when the size does not fit.
  static std::shared_ptr<Texture2D> FromPixelsBottomUp(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Pixel at (x, y) from the lower-left corner; coordinates are clamped.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // RGBA8 bytes, rows bottom to top.
  const std::vector<std::uint8_t>& pixels() const {
    Paint();
    return pixels_;
  }
  // False while a painted texture waits for its first read.
  bool painted() const { return !painter_; }
  // Marks CPU changes for upload (SetPixel calls need it, as in game engines).
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) {
    filter_ = f;
    ++version_;
  }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode w) {
    wrap_ = w;
    ++version_;
  }

  // Writes the picture as PNG; false (logged) on failure.
  bool SavePNG(const std::filesystem::path& file) const;
  // Writes RGBA8 rows (bottom to top) as PNG; false (logged) on failure.
  static bool SavePNG(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgbaBottomUp);

 private:
  struct Unpainted {};
  Texture2D(int width, int height, Unpainted);
  Texture2D(int width, int height, std::vector<std::uint8_t> rgbaBottomUp);
  // Runs a pending painter; the painting is the texture's first content, so it is no change to upload.
  void Paint() const;

  int width_, height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<void(Texture2D&)> painter_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  std::uint64_t version_ = 1;
};

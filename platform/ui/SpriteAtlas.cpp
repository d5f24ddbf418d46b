/*
 * Keeps one shared table of named UI sprites, filled from the atlas index and picture on first
 * use. Lookups, Register and Names go through Loaded, which reads the atlas if that has not been
 * tried yet; Preload and Reset touch the state directly and do not trigger that load. The table
 * holds no null sprites, so a found name is a usable sprite.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {
constexpr const char* kIndex = "ui/atlas.txt";
constexpr const char* kPicture = "ui/atlas.png";

struct State {
  bool loaded = false;
  // std::less<> lets Find and Has search with a string_view without building a string first.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

State& S() {
  static State s;
  return s;
}

void LoadAtlas(State& s) {
  // Set before anything can fail, so a missing index or picture is reported once instead of being
  // retried on each lookup.
  s.loaded = true;
  const auto index = Resources::LoadText(kIndex);
  if (!index) {
    Log::Warning(std::string("the UI sprite index '") + kIndex + "' is missing; images draw as plain rectangles");
    return;
  }
  std::shared_ptr<Texture2D> page = Texture2D::LoadResource(kPicture);
  if (!page) {
    Log::Warning(std::string("the UI sprite atlas '") + kPicture + "' cannot be read; images draw as plain rectangles");
    return;
  }
  page->SetName(kPicture);
  page->SetWrapMode(Texture2D::WrapMode::Clamp);
  std::istringstream in(*index);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    // Names may hold spaces (song covers are named after their songs): the numbers are the last four fields.
    std::size_t cut = line.find_last_not_of(" \t\r");
    // Each pass steps back over one number and the blanks before it. For "my song 0 64 128 32"
    // four passes leave cut on the 'g', so the name is "my song"; with too few fields cut becomes
    // npos and the line is skipped.
    for (int field = 0; field < 4 && cut != std::string::npos; ++field) {
      cut = line.find_last_of(" \t", cut);
      if (cut != std::string::npos) cut = line.find_last_not_of(" \t", cut);
    }
    const std::string name = cut == std::string::npos ? std::string() : line.substr(0, cut + 1);
    std::istringstream fields(cut == std::string::npos ? std::string() : line.substr(cut + 1));
    int x = 0, y = 0, w = 0, h = 0;
    if (name.empty() || !(fields >> x >> y >> w >> h) || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > page->width() ||
        y + h > page->height()) {
      Log::Warning(std::string(kIndex) + " line " + std::to_string(lineNo) +
                   " is not 'name x y width height' inside the atlas; skipped");
      continue;
    }
    // The index counts rows from the top, textures from the bottom.
    const Rect area{float(x), float(page->height() - y - h), float(w), float(h)};
    // If a name occurs twice, the later line wins.
    if (auto sprite = Sprite::Create(page, area)) s.sprites[name] = std::move(sprite);
  }
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) LoadAtlas(s);
  return s;
}
}  // namespace

void SpriteAtlas::Preload() {
  // Does not mark the atlas as loaded; the first lookup still reads the index and asks for the
  // same picture.
  if (!S().loaded) Texture2D::Preload(kPicture);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) {
  State& s = Loaded();
  auto it = s.sprites.find(name);
  if (it != s.sprites.end()) return it->second;
  Log::WarningOnce("ui-sprite:" + std::string(name),
                   "no UI sprite named '" + std::string(name) + "'; drawing a plain rectangle");
  return nullptr;
}

bool SpriteAtlas::Has(std::string_view name) {
  State& s = Loaded();
  return s.sprites.find(name) != s.sprites.end();
}

void SpriteAtlas::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  // Loading first matters: an atlas read later would overwrite a registered sprite of the same
  // name.
  State& s = Loaded();
  // A null sprite removes the name, so later lookups report it as missing.
  if (!sprite) {
    s.sprites.erase(name);
    return;
  }
  s.sprites[std::move(name)] = std::move(sprite);
}

std::vector<std::string> SpriteAtlas::Names() {
  std::vector<std::string> out;
  for (const auto& [name, sprite] : Loaded().sprites) out.push_back(name);
  return out;
}

void SpriteAtlas::Reset() {
  // Sprites added through Register go too, and reloading the atlas does not bring them back.
  // Callers still holding a sprite keep it alive through their own pointer.
  S().sprites.clear();
  S().loaded = false;
}

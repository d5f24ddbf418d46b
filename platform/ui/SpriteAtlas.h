#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Sprite;

// UI pictures by name. The built-in ones come from the atlas the build
// generates ("ui/atlas.png" with its index "ui/atlas.txt", one line
// "name x y width height" per sprite, pixels from the top-left); the game may
// add its own. A name that is not there is logged once and gives null, which
// an Image draws as a plain tinted rectangle.
class SpriteAtlas final {
 public:
  // The sprite of that name, or null (logged once per name).
  static std::shared_ptr<Sprite> Find(std::string_view name);
  // True when a sprite of that name exists (loads the atlas, logs nothing).
  static bool Has(std::string_view name);
  // Adds or replaces a sprite under a name.
  static void Register(std::string name, std::shared_ptr<Sprite> sprite);
  // Names of every known sprite, sorted.
  static std::vector<std::string> Names();
  // Starts decoding the atlas picture on a worker, so the first lookup finds it ready.
  static void Preload();
  // Forgets every sprite; the atlas loads again on the next lookup (tests).
  static void Reset();
};

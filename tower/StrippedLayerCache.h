#pragma once
#include <cstddef>
#include <functional>

class GameObject;

// Layer templates with the decorations of one level type and theme already
// removed, kept in the template store for the life of the process. Copying a
// layer costs about a microsecond per object and the decoration rules remove
// most decorations of every copy at once, so levels copy these instead; the
// rules still run on every layer and find nothing more to remove. A few
// combinations stay (the themes change from level to level); the one used
// longest ago goes when a new one comes.
class StrippedLayerCache final {
 public:
  // Combinations of level type and theme kept at once.
  static constexpr std::size_t kKept = 4;
  // Which direct children of a layer the combination removes.
  using Removes = std::function<bool(const GameObject& child)>;

  // The stripped copy of original for the combination key, made on first use.
  static const GameObject* Get(const GameObject& original, int key, const Removes& removes);
  // Destroys every stripped copy (tests, a content reload).
  static void Clear();
  // Stripped copies alive now.
  static std::size_t size();
};

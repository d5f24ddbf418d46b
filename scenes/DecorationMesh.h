#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

// The props that dress the layers, one mesh per decoration tag ("wall",
// "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu",
// "chenshi", "Fail_0", "dragonfruit"). Each mesh is built in the frame of its
// spot on a piece: origin on the piece's top face (under it for the hanging
// spider), +z pointing away from the column, +x along the ring. Props keep
// clear of the ball's path, so none of them needs a collider.
class DecorationMesh final {
 public:
  // Where a prop of that tag stands on a piece.
  struct Spot {
    float radius = 0;    // distance from the axis
    bool below = false;  // hangs under the piece instead of standing on it
    float scale = 1;     // the standing props are modelled small and scaled up to read from the game camera
  };

  // Every decoration tag, in a fixed order.
  static const std::vector<std::string_view>& Tags();
  // The shared mesh of a tag (built once), null for an unknown tag.
  static std::shared_ptr<Mesh> ForTag(std::string_view tag);
  // Where the tag's prop stands; radius 0 for an unknown tag.
  static Spot SpotOf(std::string_view tag);
};

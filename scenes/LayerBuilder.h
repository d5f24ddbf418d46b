#pragma once
#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"
#include "scenes/LayerLayout.h"

class GameObject;

// Builds a layer template's tree from its pattern: the direct children of the
// root are the ring pieces ("Untagged" or "Fail", each with a renderer and a
// mesh collider, pivot at its own centre, forward pointing outward) and the
// tagged decorations, which level construction keeps or strips by level type
// and theme.
class LayerBuilder final {
 public:
  // Fills root with the pieces and decorations of the layout; variant shifts
  // which pieces carry which props, so templates of a tier look different.
  static void Build(GameObject& root, const LayerLayout& layout, int variant);
  // Fills root with the finish platform: a closed checkered ring, every piece tagged "Finish".
  static void BuildFinish(GameObject& root);

  // A ring piece's mesh, centred on its own pivot (hazards stand a little taller).
  static const std::shared_ptr<Mesh>& PieceMesh(bool hazard);
  // Distance from the axis to the pivot of a piece.
  static float PieceCentreRadius();
};

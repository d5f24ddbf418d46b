#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MeshCollider;
class MeshFilter;
class MeshRenderer;

// The ball's contact shadow: a soft dark disc lying on the piece straight
// under the ball, smaller and fainter the higher the ball is above it, and
// gone while a gap is under the ball, so the player reads where it will land.
// It stands apart from the ball (a child would hang in the air with it) and
// places itself late in the frame, after the tower has turned.
class BallSpot final : public ComponentOf<BallSpot> {
 public:
  // The ball it follows.
  Ref<GameObject> ball;
  // The disc that is drawn.
  Ref<MeshRenderer> disc;
  // The ball's radius in world units: the disc is at its darkest when the ball touches the surface.
  float ballRadius = 0.5f;
  // Diameter of the disc under a ball that touches the surface.
  float size = 2;
  // Opacity of the disc under a ball that touches the surface.
  float opacity = 0.42f;
  // Height of the ball's underside above the surface at which the disc is smallest and faintest.
  float fadeHeight = 15;
  // How many layers from the next one to pass are searched for a surface.
  int layersAhead = 3;

  void LateUpdate() override;
  void DeclareReferences(References& refs) override;

  // Height of the first piece surface straight under the point, on the next
  // layers of the tower; none over a gap or without a tower.
  std::optional<float> SurfaceBelow(const glm::vec3& from) const;

 private:
  // A layer's pieces with the components the search reads, gathered once per layer rather than
  // looked up on every piece of every searched layer each frame. Pieces are tagged when the layer is
  // built and never change; a piece that goes, or a layer whose children change, is gathered anew.
  struct Piece {
    Ref<GameObject> object;
    Ref<MeshRenderer> renderer;
    Ref<MeshFilter> filter;
    Ref<MeshCollider> collider;
  };
  struct LayerPieces {
    Ref<GameObject> layer;
    int children = 0;
    std::vector<Piece> pieces;
  };
  const std::vector<Piece>& PiecesOf(GameObject& layer) const;
  mutable std::vector<LayerPieces> layers_;
};

#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Bounds.h"

class GameObject;
class MeshCollider;
class Mesh;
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
  // A layer's pieces with what the search reads, gathered once per layer rather than looked up and
  // worked out for every piece of every searched layer each frame. A piece keeps its pose in its
  // layer while the tower turns, so its box and the way into its mesh are held in the layer's
  // space; the layer's children stamp tells when a piece moves in it, goes or comes, and a piece
  // given another mesh has its layer gathered anew.
  struct Piece {
    Ref<GameObject> object;
    Ref<MeshCollider> collider;
    Ref<MeshFilter> filter;
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 fromLayer{1};  // layer space to the mesh's own
    Bounds box;              // the mesh's box in layer space
  };
  struct LayerPieces {
    Ref<GameObject> layer;
    std::uint64_t stamp = 0;
    std::vector<Piece> pieces;
  };
  LayerPieces& PiecesOf(GameObject& layer) const;
  mutable std::vector<LayerPieces> layers_;
};

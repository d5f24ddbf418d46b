/*
 * Turns a slot pattern into scene objects: a ring of sector pieces first, then the props that
 * dress them. Build walks the slots, skips the gaps and creates a piece for each other slot; Dress
 * then chooses props per slot and Decoration places them. BuildFinish uses the same piece code for
 * a closed ring split into inner and outer halves. Piece meshes are built once and shared, so
 * changing one changes the pieces that use it. A mesh is shifted inward by its pivot radius, and
 * Piece has to be given that same radius to bring it back out.
 */
#include "scenes/LayerBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/DecorationMesh.h"
#include "scenes/LayerMaterials.h"
#include "scenes/RingMesh.h"
#include "scenes/TowerContent.h"

namespace {
using Slot = LayerLayout::Slot;
constexpr int kSlots = TowerContent::kSlots;

// A sector moved so its pivot sits at the middle of the piece: broken pieces
// then tumble about their own centre as they fly out.
std::shared_ptr<Mesh> CentredSector(RingMesh::Params p, float pivotRadius) {
  auto mesh = RingMesh::Sector(p);
  std::vector<glm::vec3> v = mesh->vertices();
  // Piece undoes this shift by placing the object at the same radius: with a pivot at 2, a vertex
  // at z = 2.5 is stored as 0.5 and lands at 2.5 again. Two different radii would move the ring's
  // edges.
  for (auto& q : v) q.z -= pivotRadius;
  mesh->SetVertices(std::move(v));
  mesh->RecalculateBounds();
  return mesh;
}

RingMesh::Params PieceShape(float inner, float outer, float height) {
  RingMesh::Params p;
  p.innerRadius = inner;
  p.outerRadius = outer;
  p.height = height;
  // Sweeping less than a full slot leaves the seam between neighbours: a 30 degree slot with a 1
  // degree seam would give a 29 degree piece.
  p.sweepDegrees = TowerContent::kSlotDegrees - TowerContent::kSeamDegrees;
  p.bevel = 0.22f;
  p.segments = 6;
  return p;
}

// Angles run from +z towards +x: 0 gives (0, y, radius) and 90 gives (radius, y, 0). Callers set
// the same angle as yaw, which keeps an object's forward pointing outward.
glm::vec3 OnRing(float degrees, float radius, float y) {
  const float a = glm::radians(degrees);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

GameObject* Piece(GameObject& root, std::string name, const std::string& tag, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, float degrees, float pivotRadius) {
  GameObject* go = GameObject::Create(std::move(name), root.transform());
  go->SetTag(tag);
  go->transform()->SetLocalPosition(OnRing(degrees, pivotRadius, 0));
  go->transform()->SetLocalEulerAngles({0, degrees, 0});
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>(material);
  go->AddComponent<MeshCollider>()->SetTriangles(mesh->vertices(), mesh->triangles());
  return go;
}

void Decoration(GameObject& root, std::string_view tag, int slot, bool onHazard) {
  const DecorationMesh::Spot spot = DecorationMesh::SpotOf(tag);
  // Height of the surface the prop stands on, measured from the ring's middle plane; a hazard's
  // surface is higher by kHazardRise. Props placed below use the same distance downward.
  const float top = TowerContent::kPieceHeight * 0.5f + (onHazard ? TowerContent::kHazardRise : 0.0f);
  const float degrees = slot * TowerContent::kSlotDegrees;
  GameObject* go = GameObject::Create(std::string(tag), root.transform());
  go->SetTag(std::string(tag));
  go->transform()->SetLocalPosition(OnRing(degrees, spot.radius, spot.below ? -top : top));
  go->transform()->SetLocalEulerAngles({0, degrees, 0});
  go->transform()->SetLocalScale(glm::vec3(spot.scale));
  go->AddComponent<MeshFilter>(DecorationMesh::ForTag(tag));
  go->AddComponent<MeshRenderer>(LayerMaterials::ForTag(tag));
}

// Which props dress which pieces. Each piece carries at most one prop on its
// outer rim and one on its inner part, so props of different level types
// never stand in each other's place; warning signs go next to hazards.
void Dress(GameObject& root, const LayerLayout& layout, int variant) {
  // Slot numbers of the ordinary pieces. The later loops count along this list, not along the
  // ring, so their alternation ignores gaps and hazards.
  std::vector<int> safe;
  for (int s = 0; s < kSlots; ++s)
    if (layout.At(s) == Slot::Piece) safe.push_back(s);
  std::vector<std::string_view> outer(kSlots), inner(kSlots);

  int signs = 0;
  for (int s = 0; s < kSlots && signs < 2; ++s) {
    if (layout.At(s) != Slot::Hazard) continue;
    for (const int n : {s - 1, s + 1}) {
      // Wraps round the ring: with twelve slots, the neighbour before slot 0 is 11 and the one
      // after 11 is 0. The limit is tested again below because one hazard can place two signs.
      const int k = (n + kSlots) % kSlots;
      if (signs < 2 && layout.At(k) == Slot::Piece && outer[k].empty()) {
        outer[k] = "warning labels";
        ++signs;
      }
    }
  }
  // Walls come in runs broken by a window; mine props alternate fence and lamp.
  static constexpr std::string_view kTown[] = {"wall", "wall", "window"};
  static constexpr std::string_view kMine[] = {"fence", "miner lamp", "fence"};
  // Each list has its own counter, so its order holds however the pieces are shared out. With
  // variant 0 and no signs, pieces 0, 2, 4 get wall, wall, window and 1, 3, 5 get fence, miner
  // lamp, fence. The variant must not be negative, or the remainder would index before the arrays.
  int town = variant, mine = variant;
  for (std::size_t k = 0; k < safe.size(); ++k) {
    const int s = safe[k];
    if (!outer[s].empty()) continue;
    outer[s] = (k + variant) % 2 == 0 ? kTown[town++ % 3] : kMine[mine++ % 3];
  }
  for (std::size_t k = 0; k < safe.size(); ++k)
    if ((k + variant) % 2 == 0) inner[safe[k]] = "chenshi";
  int sweets = 0, fruit = 0;
  for (std::size_t k = 0; k < safe.size(); ++k) {
    // Starts variant pieces along the list and goes round once, filling only inner places that
    // chenshi left free, with at most two of each pickup. An empty list never reaches the
    // division.
    const int s = safe[(k + variant) % safe.size()];
    if (!inner[s].empty()) continue;
    if (sweets < 2 && k % 2 == 0) {
      inner[s] = "candy";
      ++sweets;
    } else if (fruit < 2) {
      inner[s] = "dragonfruit";
      ++fruit;
    }
  }

  for (int s = 0; s < kSlots; ++s) {
    if (layout.At(s) == Slot::Hazard) Decoration(root, "Fail_0", s, true);
    if (!outer[s].empty()) Decoration(root, outer[s], s, false);
    if (!inner[s].empty()) Decoration(root, inner[s], s, false);
  }
  // Chosen apart from the outer and inner props, so its piece may carry those too. Stepping by 5
  // spreads it over the variants: with nine pieces, variants 0, 1 and 2 pick entries 4, 0 and 5.
  // The check avoids a remainder by zero.
  if (!safe.empty()) Decoration(root, "zhizhu", safe[(variant * 5 + safe.size() / 2) % safe.size()], false);
}
}  // namespace

float LayerBuilder::PieceCentreRadius() { return (TowerContent::kInnerRadius + TowerContent::kOuterRadius) * 0.5f; }

const std::shared_ptr<Mesh>& LayerBuilder::PieceMesh(bool hazard) {
  static const std::shared_ptr<Mesh> piece =
      CentredSector(PieceShape(TowerContent::kInnerRadius, TowerContent::kOuterRadius, TowerContent::kPieceHeight),
                    PieceCentreRadius());
  // The rise is counted twice because the extra height is shared by top and bottom; Decoration
  // therefore adds it only once.
  static const std::shared_ptr<Mesh> fail =
      CentredSector(PieceShape(TowerContent::kInnerRadius, TowerContent::kOuterRadius,
                               TowerContent::kPieceHeight + 2 * TowerContent::kHazardRise),
                    PieceCentreRadius());
  return hazard ? fail : piece;
}

void LayerBuilder::Build(GameObject& root, const LayerLayout& layout, int variant) {
  for (int s = 0; s < kSlots; ++s) {
    const Slot kind = layout.At(s);
    if (kind == Slot::Gap) continue;
    const bool hazard = kind == Slot::Hazard;
    const std::string tag = hazard ? "Fail" : "Untagged";
    Piece(root, (hazard ? "Hazard_" : "Piece_") + std::to_string(s), tag, PieceMesh(hazard),
          LayerMaterials::ForTag(tag), s * TowerContent::kSlotDegrees, PieceCentreRadius());
  }
  Dress(root, layout, variant);
}

void LayerBuilder::BuildFinish(GameObject& root) {
  root.SetTag("Finish");
  const float middle = PieceCentreRadius();
  // Each half needs its own pivot at the middle of its own width: radii 1 to 3 split at 2, with
  // pivots at 1.5 and 2.5.
  const float innerPivot = (TowerContent::kInnerRadius + middle) * 0.5f;
  const float outerPivot = (middle + TowerContent::kOuterRadius) * 0.5f;
  static const std::shared_ptr<Mesh> innerHalf =
      CentredSector(PieceShape(TowerContent::kInnerRadius, middle, TowerContent::kPieceHeight), innerPivot);
  static const std::shared_ptr<Mesh> outerHalf =
      CentredSector(PieceShape(middle, TowerContent::kOuterRadius, TowerContent::kPieceHeight), outerPivot);
  for (int s = 0; s < kSlots; ++s) {
    for (int half = 0; half < 2; ++half) {
      // Colours alternate both around the ring and between the halves. The pattern closes only
      // with an even slot count: with twelve, inner slot 11 is gold and inner slot 0 light.
      const bool gold = (s + half) % 2 == 1;
      Piece(root, "Finish_" + std::to_string(s) + (half ? "_outer" : "_inner"), "Finish", half ? outerHalf : innerHalf,
            gold ? LayerMaterials::FinishAlternate() : LayerMaterials::ForTag("Finish"), s * TowerContent::kSlotDegrees,
            half ? outerPivot : innerPivot);
    }
  }
}

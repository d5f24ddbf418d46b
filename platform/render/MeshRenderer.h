#pragma once
#include "platform/render/Renderer.h"

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {
 public:
  MeshRenderer() = default;
  // A renderer with one shared material.
  explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  // The filter's mesh, or null when the object has no filter or mesh.
  const Mesh* renderMesh() const override;
};

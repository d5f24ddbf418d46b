#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

// Gives its object a mesh for the MeshRenderer. The mesh is shared between
// filters until one asks for mesh(): that filter then edits its own copy.
class MeshFilter final : public ComponentOf<MeshFilter> {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
  // A copy shares the mesh it was showing; a later mesh() on it copies again.
  MeshFilter(const MeshFilter& other) : ComponentOf<MeshFilter>(other), mesh_(other.mesh_) {}

  // The mesh as shared with other filters (null when none).
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Shows a shared mesh; edits through mesh() copy it first.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own mesh: copied from the shared one on first use (an empty
  // mesh when there was none), the same copy afterwards.
  Mesh* mesh();
  // Gives the filter a mesh it owns alone.
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};

/*
 * Remembers whether the held mesh is private, so that mesh() clones a shared one just once and
 * edits do not reach other filters.
 */
#include "platform/render/MeshFilter.h"

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
}

Mesh* MeshFilter::mesh() {
  if (!ownsMesh_) {
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    ownsMesh_ = true;
  }
  return mesh_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Null does not count as owned, so a later mesh() call makes an empty one.
  ownsMesh_ = mesh_ != nullptr;
}

/*
 * Looks the mesh up on each call, through sharedMesh() so that drawing makes no private copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

const Mesh* MeshRenderer::renderMesh() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh().get() : nullptr;
}

#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// Base of the components that draw their object. Material i draws submesh i
// (the last submesh when there are more materials). Materials are shared
// until material() / materials() give this renderer its own copies.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the materials the original was showing.
  Renderer(const Renderer& other);
  ~Renderer() override;

  void OnEnable() override;
  void OnDisable() override;

  // Materials in the pool's memory: a tower copies thousands of renderers per load.
  using MaterialList = std::vector<std::shared_ptr<Material>, ObjectPool::Allocator<std::shared_ptr<Material>>>;

  // The materials as shared with other renderers.
  const MaterialList& sharedMaterials() const { return materials_; }
  // Replaces the materials (shared).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material (null when none).
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  // Replaces the first material (shared).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of the first material, made on first use (a new
  // Standard material when there was none).
  Material* material();
  // Own copies of every material, made on first use.
  std::vector<Material*> materials();

  // Order among transparent draws: higher draws later (on top).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The world-space box of what is drawn.
  Bounds bounds() const;

  // Renderer: the mesh drawn (null: nothing to draw).
  virtual const Mesh* renderMesh() const = 0;
  // Renderer: a colour multiplied into every material colour.
  virtual Color tint() const { return Colors::white; }
  // Renderer: a texture drawn instead of the material's main texture (null: none).
  virtual const Texture2D* textureOverride() const { return nullptr; }
  // Renderer: object to world matrix of the drawn mesh.
  virtual glm::mat4 renderMatrix() const;

  // Every renderer that is enabled on an active object, in no set order.
  static const std::vector<Renderer*>& enabledRenderers();

 private:
  void Register();
  void Unregister();
  MaterialList materials_;
  std::vector<bool, ObjectPool::Allocator<bool>> owned_;
  int sortingOrder_ = 0;
  int registryIndex_ = -1;
};

/*
 * Tracks the enabled renderers in one list and manages each renderer's material slots. Enabling
 * and disabling add and remove the renderer, whose registryIndex_ remembers its place. Slots hold
 * shared materials until material() or materials() clones them for this renderer, with owned_ kept
 * parallel to materials_ to record which are clones.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

// The copy shares every material and owns none, so its first material() call clones rather than
// altering the source's.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      sortingOrder_(other.sortingOrder_) {}

Renderer::~Renderer() { Unregister(); }

void Renderer::OnEnable() { Register(); }
void Renderer::OnDisable() { Unregister(); }

void Renderer::Register() {
  if (registryIndex_ >= 0) return;
  registryIndex_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void Renderer::Unregister() {
  if (registryIndex_ < 0) return;
  auto& all = Registry();
  // Swap-remove keeps unregistering O(1) for towers of thousands of pieces.
  all[registryIndex_] = all.back();
  // Removing A from A, B, C leaves C, B with C's index now 0, so list order is not stable. If this
  // renderer is last, it rewrites its own index, hence the reset to -1 comes afterwards.
  all[registryIndex_]->registryIndex_ = registryIndex_;
  all.pop_back();
  registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Registry(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
  owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  owned_[0] = false;
}

// An empty list gains a default material here, whereas materials() returns an empty vector.
Material* Renderer::material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<Material>());
    owned_.push_back(true);
  } else if (!owned_[0]) {
    materials_[0] = materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
    owned_[0] = true;
  }
  return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!owned_[i]) {
      materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
      owned_[i] = true;
    }
    out.push_back(materials_[i].get());
  }
  return out;
}

glm::mat4 Renderer::renderMatrix() const { return transform()->localToWorldMatrix(); }

Bounds Renderer::bounds() const {
  const Mesh* m = renderMesh();
  if (!m) return Bounds{transform()->position(), glm::vec3(0)};
  return m->bounds().Transformed(renderMatrix());
}

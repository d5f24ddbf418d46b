#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// A named, tagged node of a scene with its components. The engine owns
// every object; game code creates them with Create or Instantiate and removes
// them with Destroy.
class GameObject final : public Object {
 public:
  // Creates an active object in the loading or active scene, under parent if given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Same, with a RectTransform-like transform type T (derived from Transform).
  template <class T>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  // First active object with that name in the loaded scenes, or null.
  static GameObject* Find(std::string_view name);
  // First active object with that tag, or null.
  static GameObject* FindWithTag(std::string_view tag);
  // Every active object with that tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() const { return transform_; }
  // Handle of the scene the object lives in (World::kPersistentScene once kept across loads).
  int sceneHandle() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and its children (OnEnable / OnDisable follow).
  void SetActive(bool active);

  // Adds a component; it wakes at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponentObject(std::move(c));
    return raw;
  }
  // First component of type T (or derived), null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // On this object or its descendants (depth first, in child order).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // On this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // Components in the pool's memory, like the components themselves: a copy of a tower makes thousands.
  using ComponentList = std::vector<std::unique_ptr<Component>, ObjectPool::Allocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }
  // Runs the named operation on every component that has it; logs once when none has.
  bool SendMessage(std::string_view operation);

  // Engine: adds an owned component.
  Component* AddComponentObject(std::unique_ptr<Component> component);
  // Engine: removes and returns a component (Destroy of a component).
  std::unique_ptr<Component> TakeComponent(Component* component);

 private:
  friend class World;
  GameObject() = default;
  void SetTransform(std::unique_ptr<Transform> t);

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;  // queued for destruction at the end of the frame
  // When its queued destruction is due (scaled seconds); infinity while none is queued.
  double destroyDue_ = std::numeric_limits<double>::infinity();
  bool markedForRemoval_ = false;
  int scene_ = 0;  // handle of the owning scene (World)
  Transform* transform_ = nullptr;
  ComponentList components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  GameObject* go = Create(std::move(name), nullptr);
  go->SetTransform(std::make_unique<T>());
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_->children())
    for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

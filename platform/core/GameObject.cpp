/*
 * Creates objects through World, keeps each object's component list and looks objects up by name
 * or tag. The list owns the components, with the Transform at its front and transform_ pointing to
 * it. Activation and the follow-up to an added component are handed to World.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = World::NewObject(std::move(name), World::creationScene());
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

GameObject::~GameObject() {
  // Components go before the Transform so their destructors can still read it.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

// Replacing a Transform frees the old one, so this must run before anything points to it;
// CreateWith therefore sets the parent only afterwards.
void GameObject::SetTransform(std::unique_ptr<Transform> t) {
  t->Attach(this);
  transform_ = t.get();
  if (!components_.empty() && dynamic_cast<Transform*>(components_.front().get()))
    components_.front() = std::move(t);
  else
    components_.insert(components_.begin(), std::move(t));
}

// Scans World's list in order. Objects queued for destruction are still in it, hence the
// destroyed_ test.
GameObject* GameObject::Find(std::string_view name) {
  for (const auto& o : World::objects())
    if (o->activeInHierarchy() && !o->destroyed_ && o->name() == name) return o.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& o : World::objects())
    if (o->activeInHierarchy() && !o->destroyed_ && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& o : World::objects())
    if (o->activeInHierarchy() && !o->destroyed_ && o->tag() == tag) out.push_back(o.get());
  return out;
}

void GameObject::SetActive(bool active) { World::SetActive(this, active); }

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->Attach(this);
  components_.push_back(std::move(component));
  // Comes last, so that World finds the component already attached and in the list.
  World::OnComponentAdded(this, raw);
  return raw;
}

// Passes ownership to the caller, or returns null when the component is not on this object. The
// component's own pointer to this object stays set.
std::unique_ptr<Component> GameObject::TakeComponent(Component* component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != component) continue;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    return out;
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view operation) {
  bool any = false;
  // Copy: an operation may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_)
    if (c->HasOperation(operation)) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (Component* c = t.get()) any = c->CallOperation(operation) || any;
  if (!any)
    Log::WarningOnce(std::string(operation) + "@" + name_,
                     "no component of " + name_ + " has the operation " + std::string(operation));
  return any;
}

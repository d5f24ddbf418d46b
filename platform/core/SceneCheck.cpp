/*
 * Walks the live objects and lets each component declare its references to a Checker, which
 * compares the declarations with the actual scene. A hook stays silent when the promise holds and
 * otherwise appends a Finding through Add, which supplies scene, object path and component type.
 * Run only collects; Report turns the findings into log lines. Run belongs after the wake, since
 * operations may be registered as late as Awake.
 */
#include "platform/core/SceneCheck.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace {
// Climbs from the object to its root, putting each parent's name in front: Close, then Box/Close,
// then Canvas/Box/Close.
std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

std::string Quoted(std::string_view text) {
  std::string out(1, '\'');
  out.append(text);
  out += '\'';
  return out;
}

// Holds one component's declarations against the scene; builds text only for a finding.
class Checker final : public References {
 public:
  // Keeps references and a view, not copies: the findings list, the scene name and the component
  // must outlive the checker.
  Checker(std::vector<SceneCheck::Finding>& out, std::string_view scene, const Component& component)
      : out_(out), scene_(scene), component_(component) {}

 protected:
  void OnField(std::string_view field, const Slot& slot, Need need) override {
    // A Ref whose object has been destroyed reads as null, so it counts as not set too.
    if (need == Need::Required && !slot.get(slot.ref)) Add(field, "is required and not set");
  }
  void OnList(std::string_view field, std::size_t live, Need need) override {
    if (need == Need::Required && live == 0) Add(field, "is a required list without a live entry");
  }
  void OnChildAt(std::string_view field, const GameObject* parent, int index) override {
    // A null parent is passed over, as the contract applies only to a parent that is set. With 3
    // children, index 2 passes and index 3 is a finding.
    if (!parent || parent->transform()->childCount() > index) return;
    Add(field, Quoted(parent->name()) + " has " + std::to_string(parent->transform()->childCount()) +
                   " children; the code reaches child " + std::to_string(index));
  }
  void OnChild(std::string_view field, const GameObject* parent, std::string_view path) override {
    if (!parent || parent->transform()->Find(path)) return;
    Add(field, Quoted(parent->name()) + " has no child " + Quoted(path));
  }
  void OnNamed(std::string_view field, const GameObject* object, std::string_view name) override {
    if (!object || object->name() == name) return;
    Add(field, "is named " + Quoted(object->name()) + ", but the code finds it by the name " + Quoted(name));
  }
  void OnSceneObject(std::string_view name) override {
    if (GameObject::Find(name)) return;
    Add("GameObject::Find(" + Quoted(name) + ")", "no active object has that name in the loaded scenes");
  }
  void OnTagged(std::string_view tag) override {
    // Looks through the world's whole object list, so a kept object with the tag satisfies the
    // check as well.
    for (const auto& o : World::objects())
      if (o->CompareTag(tag)) return;
    Add("GameObject::FindWithTag(" + Quoted(tag) + ")", "no object of the loaded scenes has that tag");
  }
  void OnOperation(std::string_view field, const Component* target, std::string_view operation) override {
    const std::string where = std::string(field) + " -> " + std::string(operation);
    // Unlike the child and name checks, a null target is itself a finding here.
    if (!target) {
      Add(where, "is bound to a destroyed component");
    } else if (!target->HasOperation(operation)) {
      Add(where, TypeName(typeid(*target)) + " on " + Quoted(PathOf(target->gameObject())) + " has no operation " +
                     Quoted(operation));
    }
  }
  void OnMessage(std::string_view field, const GameObject* object, std::string_view operation) override {
    if (!object) return;
    // One component with the operation is enough.
    for (const auto& c : object->components())
      if (c->HasOperation(operation)) return;
    Add(std::string(field) + " event " + std::string(operation),
        "no component of " + Quoted(PathOf(object)) + " has the operation " + Quoted(operation));
  }

 private:
  void Add(std::string_view field, std::string problem) {
    out_.push_back({std::string(scene_), PathOf(component_.gameObject()), TypeName(typeid(component_)),
                    std::string(field), std::move(problem)});
  }

  std::vector<SceneCheck::Finding>& out_;
  std::string_view scene_;
  const Component& component_;
};
}  // namespace

std::string SceneCheck::Finding::Describe() const {
  return "scene " + Quoted(scene) + ", object " + Quoted(object) + ", " + component + "." + field + ": " + problem;
}

std::vector<SceneCheck::Finding> SceneCheck::Run(std::string_view sceneName) {
  std::vector<Finding> findings;
  for (const auto& object : World::objects()) {
    // Kept objects are not part of the scene just loaded, so their findings go under a name of
    // their own.
    const std::string_view scene = object->sceneHandle() == World::kPersistentScene ? "DontDestroyOnLoad" : sceneName;
    for (const auto& c : object->components()) {
      Checker checker(findings, scene, *c);
      c->DeclareReferences(checker);
    }
  }
  return findings;
}

void SceneCheck::Report(const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    const std::string line = f.Describe();
    // The whole line is the key: different faults are logged separately, while the same fault
    // found again on a reload is not repeated.
    Log::ErrorOnce("scene-check " + line, "scene check: " + line);
  }
}

#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class Component;
class GameObject;
class Object;

// What a component relies on in its scene, declared once in
// Component::DeclareReferences: its Ref fields (a copied template remaps
// them, the scene check reports required ones left empty), the children it
// reaches by index or path, the names it finds objects by, and the operations
// its bindings and events call. Visitors override the hooks they care about.
// A field reaches a hook as void* plus a thunk per type, so a walk allocates
// nothing: Instantiate walks every copied component this way.
class References {
 public:
  // Whether the scene must set a reference. Runtime state (a current
  // platform, a cached body) is optional or not declared at all.
  enum class Need : unsigned char { Required, Optional };
  static constexpr Need kRequired = Need::Required;
  static constexpr Need kOptional = Need::Optional;

  // One Ref<T> seen through Object, so a visitor reads and writes it without knowing T.
  struct Slot {
    void* ref;
    Object* (*get)(const void* ref);
    void (*set)(void* ref, Object* object);
  };

  virtual ~References() = default;

  // A Ref field.
  template <class T>
  void Field(std::string_view name, Ref<T>& ref, Need need) {
    OnField(name, SlotOf(ref), need);
  }
  // A list of Refs: a required list needs one live entry; single entries may stay empty.
  template <class T>
  void Field(std::string_view name, std::vector<Ref<T>>& refs, Need need) {
    std::size_t live = 0;
    for (std::size_t i = 0; i < refs.size(); ++i) {
      OnEntry(name, i, SlotOf(refs[i]));
      if (refs[i]) ++live;
    }
    OnList(name, live, need);
  }

  // parent (when set) has a child at index: code reaches it with GetChild(index).
  void ChildAt(std::string_view field, const GameObject* parent, int index) { OnChildAt(field, parent, index); }
  void ChildAt(std::string_view field, const Ref<GameObject>& parent, int index) {
    ChildAt(field, parent.get(), index);
  }
  // parent (when set) has a descendant at path ("a/b"): code reaches it with Transform::Find.
  void Child(std::string_view field, const GameObject* parent, std::string_view path) { OnChild(field, parent, path); }
  void Child(std::string_view field, const Ref<GameObject>& parent, std::string_view path) {
    Child(field, parent.get(), path);
  }
  // object (when set) carries name: code finds that object by the name, not through the field.
  void Named(std::string_view field, const GameObject* object, std::string_view name) { OnNamed(field, object, name); }
  void Named(std::string_view field, const Ref<GameObject>& object, std::string_view name) {
    Named(field, object.get(), name);
  }
  // The loaded scenes hold an active object of that name: code finds it with GameObject::Find.
  void SceneObject(std::string_view name) { OnSceneObject(name); }
  // The loaded scenes hold an object (shown or not) with that tag: code finds it with FindWithTag once shown.
  void Tagged(std::string_view tag) { OnTagged(tag); }
  // A binding runs operation on target: target must have it.
  void Operation(std::string_view field, const Component* target, std::string_view operation) {
    OnOperation(field, target, operation);
  }
  // An event sends operation to object (GameObject::SendMessage): a component of it must have it.
  void Message(std::string_view field, const GameObject* object, std::string_view operation) {
    OnMessage(field, object, operation);
  }

 protected:
  // One hook per kind of declaration; each does nothing unless a visitor overrides it.
  // A list reaches OnEntry per entry, then OnList with its count of live entries.
  virtual void OnField(std::string_view, const Slot&, Need) {}
  virtual void OnEntry(std::string_view, std::size_t, const Slot&) {}
  virtual void OnList(std::string_view, std::size_t, Need) {}
  virtual void OnChildAt(std::string_view, const GameObject*, int) {}
  virtual void OnChild(std::string_view, const GameObject*, std::string_view) {}
  virtual void OnNamed(std::string_view, const GameObject*, std::string_view) {}
  virtual void OnSceneObject(std::string_view) {}
  virtual void OnTagged(std::string_view) {}
  virtual void OnOperation(std::string_view, const Component*, std::string_view) {}
  virtual void OnMessage(std::string_view, const GameObject*, std::string_view) {}

 private:
  template <class T>
  static Slot SlotOf(Ref<T>& ref) {
    return {&ref, &Get<T>, &Set<T>};
  }
  template <class T>
  static Object* Get(const void* ref) {
    return static_cast<const Ref<T>*>(ref)->get();
  }
  template <class T>
  static void Set(void* ref, Object* object) {
    *static_cast<Ref<T>*>(ref) = Ref<T>(dynamic_cast<T*>(object));
  }
};

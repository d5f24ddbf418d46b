#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;
class CloneMap;
class References;

// Id of a started routine, for StopCoroutine.
using RoutineId = std::uint64_t;

// Base of every component. The engine calls the hooks at the moments of the
// frame order: Awake when created (or first activated), OnEnable, Start before
// the first Update, Update, LateUpdate, FixedUpdate, the contact hooks, then
// OnDisable and OnDestroy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  // A deep copy for Instantiate; ComponentOf<T> writes it for copyable types.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Lists, once, the Ref fields the scene sets and the children, names and
  // operations this component relies on (see References). Copies remap from
  // it and the scene check reads it, so a field left out is neither remapped
  // nor checked.
  virtual void DeclareReferences(References&) {}
  // After a tree copy: points the declared Refs that aimed inside the template at the copy.
  virtual void RemapReferences(const CloneMap& map);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base frame hooks mark themselves unused, so the passes stop calling them.
  virtual void Update() { unusedPasses_ |= kUpdatePass; }
  virtual void LateUpdate() { unusedPasses_ |= kLateUpdatePass; }
  virtual void FixedUpdate() { unusedPasses_ |= kFixedUpdatePass; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}

  // The object this component is on.
  GameObject* gameObject() const { return gameObject_; }
  // Shorthand for gameObject()->transform().
  Transform* transform() const;
  // Name of the object.
  const std::string& name() const;
  // Tag of the object.
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // Enabled switch; toggling calls OnEnable / OnDisable while the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs a named operation of this component; false (logged once) when unknown.
  bool CallOperation(std::string_view operation);
  // True when this component has an operation of that name.
  bool HasOperation(std::string_view operation) const;
  // Runs the named operation after delay scaled seconds.
  void Invoke(std::string_view operation, float delay);
  // Cancels every pending Invoke of this component.
  void CancelInvoke();
  // Cancels pending Invokes of that operation.
  void CancelInvoke(std::string_view operation);
  // True while an Invoke of that operation is pending.
  bool IsInvoking(std::string_view operation) const;

  // Starts a routine; it runs at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  // Ends a started routine (safe from inside it: it ends at its next wait).
  void StopCoroutine(RoutineId id);
  // Ends every routine of this component.
  void StopAllCoroutines();

  // First component of type T on the same object (defined in GameObject.h).
  template <class T>
  T* GetComponent() const;

  // Engine: attaches to its object.
  void Attach(GameObject* owner) { gameObject_ = owner; }

 protected:
  // Registers a named operation (buttons, animation events, Invoke reach it).
  template <class T>
  void RegisterOperation(std::string name, void (T::*method)()) {
    if (!operations_) operations_ = std::make_shared<OperationTable>();
    (*operations_)[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
  }

 private:
  using OperationTable = std::unordered_map<std::string, std::function<void(Component&)>>;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // Frame passes whose hook this class does not override (learnt on the first call).
  static constexpr std::uint8_t kUpdatePass = 1, kLateUpdatePass = 2, kFixedUpdatePass = 4;
  std::uint8_t unusedPasses_ = 0;
  bool destroyed_ = false;  // OnDestroy has run; freed at the end of the frame
  // Shared by copies: operations are per class, not per object.
  std::shared_ptr<OperationTable> operations_;
};

// Writes Clone for a copyable component type: class Foo : public ComponentOf<Foo>.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

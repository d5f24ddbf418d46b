/*
 * Gives a component access to its object's data, runs its named operations, and passes enabling,
 * delayed calls and coroutines on to World. Lookups through gameObject_ accept a component without
 * an object and answer null, empty or false. After a tree is copied, RemapReferences walks the
 * declared references and turns those that point into the original tree towards the copy.
 */
#include "platform/core/Component.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), operations_(other.operations_) {}

Component::~Component() = default;

namespace {
// Points each declared Ref that aims into the copied tree at the copy; Refs outside it stay.
class Remapper final : public References {
 public:
  explicit Remapper(const CloneMap& map) : map_(map) {}

 protected:
  void OnField(std::string_view, const Slot& slot, Need) override { Remap(slot); }
  void OnEntry(std::string_view, std::size_t, const Slot& slot) override { Remap(slot); }

 private:
  // Null references are skipped, and CopyOf gives null for a target outside the tree, so a
  // reference to a copied child moves to the new child while one to an outside object stays.
  void Remap(const Slot& slot) const {
    if (const Object* original = slot.get(slot.ref))
      if (Object* copy = map_.CopyOf(original)) slot.set(slot.ref, copy);
  }
  const CloneMap& map_;
};
}  // namespace

// The map must already hold the whole copied tree: a target added later would look like an outside
// object and keep its old reference.
void Component::RemapReferences(const CloneMap& map) {
  Remapper remapper(map);
  DeclareReferences(remapper);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because a reference is returned, which must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  World::SetEnabled(this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

bool Component::HasOperation(std::string_view operation) const {
  return operations_ && operations_->count(std::string(operation)) > 0;
}

bool Component::CallOperation(std::string_view operation) {
  if (operations_) {
    auto it = operations_->find(std::string(operation));
    if (it != operations_->end()) {
      auto fn = it->second;  // the table may change while the operation runs
      fn(*this);
      return true;
    }
  }
  // The key joins operation and type, so many components of one type log a missing operation once,
  // under the name of the first to ask.
  Log::WarningOnce(std::string(operation) + "#" + typeid(*this).name(),
                   "unknown operation " + std::string(operation) + " on " + name());
  return false;
}

void Component::Invoke(std::string_view operation, float delay) {
  // World gets an absolute due time: at 12.5 s a delay of 2 is due at 14.5. Negative delays count
  // as 0, and so does NaN, because max keeps its first argument.
  World::AddInvoke(this, std::string(operation), Time::time() + std::max(0.0f, delay));
}

// A null name stands for every operation of this component; the overload below passes a pointer to
// one name.
void Component::CancelInvoke() { World::CancelInvokes(this, nullptr); }

void Component::CancelInvoke(std::string_view operation) {
  const std::string op(operation);
  World::CancelInvokes(this, &op);
}

bool Component::IsInvoking(std::string_view operation) const { return World::HasInvoke(this, std::string(operation)); }

RoutineId Component::StartCoroutine(Routine routine) { return World::StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { World::StopRoutine(id); }
void Component::StopAllCoroutines() { World::StopRoutines(this); }

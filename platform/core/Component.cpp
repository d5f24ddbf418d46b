#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), operations_(other.operations_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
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

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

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
  Log::WarningOnce(std::string(operation) + "#" + typeid(*this).name(),
                   "unknown operation " + std::string(operation) + " on " + name());
  return false;
}

void Component::Invoke(std::string_view operation, float delay) {
  World::AddInvoke(this, std::string(operation), Time::time() + std::max(0.0f, delay));
}

void Component::CancelInvoke() { World::CancelInvokes(this, nullptr); }

void Component::CancelInvoke(std::string_view operation) {
  const std::string op(operation);
  World::CancelInvokes(this, &op);
}

bool Component::IsInvoking(std::string_view operation) const { return World::HasInvoke(this, std::string(operation)); }

RoutineId Component::StartCoroutine(Routine routine) { return World::StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { World::StopRoutine(id); }
void Component::StopAllCoroutines() { World::StopRoutines(this); }

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"

// A list of callbacks a widget runs (a button's click, a scrollbar's new
// value). Listeners added in code are dropped when the widget is copied;
// bindings to a named operation of a component are kept, and point at the
// copy's component when it lies inside the copied tree.
template <class... Args>
class UiEvent {
 public:
  // Listener id, for RemoveListener.
  using ListenerId = int;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : bindings_(other.bindings_) {}
  UiEvent& operator=(const UiEvent& other) {
    bindings_ = other.bindings_;
    listeners_.clear();
    return *this;
  }

  // Adds a callback; returns its id.
  ListenerId AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  // Removes one callback added with AddListener.
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Binds a named operation of a component (run through Component::CallOperation).
  void AddOperation(Component* target, std::string operation) {
    bindings_.push_back({Ref<Component>(target), std::move(operation)});
  }
  // Removes every callback and every operation binding.
  void RemoveAllListeners() {
    listeners_.clear();
    bindings_.clear();
  }
  // Callbacks plus bindings.
  int listenerCount() const { return static_cast<int>(listeners_.size() + bindings_.size()); }
  // True when a binding runs that operation of a live component.
  bool Calls(std::string_view operation) const {
    for (const Binding& b : bindings_)
      if (b.operation == operation && b.target) return true;
    return false;
  }

  // Runs the callbacks, then the bindings. A callback may change the list or
  // destroy the widget: the run works on a copy.
  void Invoke(Args... args) const {
    const std::vector<Entry> listeners = listeners_;
    const std::vector<Binding> bindings = bindings_;
    for (const Entry& e : listeners)
      if (e.fn) e.fn(args...);
    for (const Binding& b : bindings) {
      if (Component* c = b.target.get()) {
        c->CallOperation(b.operation);
      } else {
        Log::WarningOnce("ui-event-dead:" + b.operation,
                         "a widget is bound to '" + b.operation + "' of a destroyed component");
      }
    }
  }

  // Declares each binding under field: its target (a copy remaps it into the
  // copied tree) and the operation the target must have.
  void DeclareReferences(References& refs, std::string_view field) {
    for (Binding& b : bindings_) {
      refs.Field(field, b.target, References::kOptional);
      refs.Operation(field, b.target.get(), b.operation);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  struct Binding {
    Ref<Component> target;
    std::string operation;
  };
  std::vector<Entry> listeners_;
  std::vector<Binding> bindings_;
  ListenerId nextId_ = 1;
};

#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/BehaviourSync.h"
#include "platform/core/Ref.h"

class GameObject;

namespace tarnutil {

// Base of the auto-created managers: a call queue plus a one-time
// initialisation that runs when the manager becomes active. Derived classes
// that override OnEnable must call this version.
class SingletonDynamicBase : public BehaviourSync {
 public:
  std::unique_ptr<Component> Clone() const override = 0;

  // Re-arms the one-time initialisation (it runs at the next activation).
  bool Initialize() {
    _initialized = false;
    return true;
  }
  bool isInitialized() const { return _initialized; }

  // The scene object of that name, or a new one kept across scene loads.
  static GameObject* FindAndCreateManager(std::string_view name);
  // Registered manager of a class name, or null.
  static SingletonDynamicBase* Registered(std::string_view typeName);

  void OnEnable() override;

 protected:
  // The manager's own set-up; its result is not acted on.
  virtual bool OnInitialize() { return true; }
  // Registers a manager under its class name, replacing an earlier one.
  static void Register(const std::string& typeName, SingletonDynamicBase* manager);

 private:
  static std::map<std::string, Ref<SingletonDynamicBase>, std::less<>>& _singletonList();
  bool _initialized = false;
};

}  // namespace tarnutil

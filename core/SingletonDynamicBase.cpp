/*
 * Keeps the shared table of managers by class name and runs each manager's one-time set-up on
 * activation.
 */
#include "core/SingletonDynamicBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace tarnutil {

std::map<std::string, Ref<SingletonDynamicBase>, std::less<>>& SingletonDynamicBase::_singletonList() {
  // Built on first call, so a registration during static initialisation still finds a constructed
  // map.
  static std::map<std::string, Ref<SingletonDynamicBase>, std::less<>> list;
  return list;
}

GameObject* SingletonDynamicBase::FindAndCreateManager(std::string_view name) {
  // An object already in the scene is returned as it is; only a newly created one is marked to
  // survive scene loads.
  if (GameObject* found = GameObject::Find(name)) return found;
  GameObject* created = GameObject::Create(std::string(name));
  DontDestroyOnLoad(created);
  return created;
}

SingletonDynamicBase* SingletonDynamicBase::Registered(std::string_view typeName) {
  auto it = _singletonList().find(typeName);
  return it == _singletonList().end() ? nullptr : it->second.get();
}

void SingletonDynamicBase::Register(const std::string& typeName, SingletonDynamicBase* manager) {
  _singletonList()[typeName] = manager;
}

void SingletonDynamicBase::OnEnable() {
  if (_initialized) return;
  OnInitialize();
  _initialized = true;
}

}  // namespace tarnutil

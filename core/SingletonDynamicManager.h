#pragma once
#include "core/SingletonDynamicBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "services/Debug.h"

namespace tarnutil {

// An auto-created manager with explicit initialisation, made from the object
// template named after its class under the surviving root "SingletonManager".
// Derive as class Foo : public tarnutil::SingletonDynamicManager<Foo>. Main thread only.
template <class T>
class SingletonDynamicManager : public ComponentOf<T, SingletonDynamicBase> {
 public:
  // The manager if it exists; never creates.
  static T* Singleton() { return ms_instance.get(); }

  // The manager, created from its template on first call; null (logged) when the template is missing.
  static T* SingletonAndCreate() {
    if (ms_instance) return ms_instance.get();
    const std::string name = TypeName<T>();
    GameObject* tmpl = Resources::LoadTemplate(name);
    if (!tmpl || !tmpl->GetComponent<T>()) {
      Debug::LogError("[SingletonDynamicManager] object template not found for class " + name);
      return nullptr;
    }
    // The copy is made inactive so that its start-up waits for Initialize below.
    tmpl->SetActive(false);
    GameObject* copy = Instantiate(tmpl, SingletonDynamicBase::FindAndCreateManager("SingletonManager")->transform());
    T* manager = copy->GetComponent<T>();
    SingletonDynamicBase::Register(name, manager);
    ms_instance = manager;
    manager->Initialize();
    tmpl->SetActive(true);
    copy->SetActive(true);
    return ms_instance.get();
  }

 protected:
  static inline Ref<T> ms_instance;
};

}  // namespace tarnutil

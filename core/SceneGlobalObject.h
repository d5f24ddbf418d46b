#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "services/Debug.h"

// A manager made on first use from the object template named after its class
// and kept across scene loads under "GameManagers" (localization, the debug
// overlay). Derive as class Foo : public SceneGlobalObject<Foo>. Main thread only.
template <class T>
class SceneGlobalObject : public ComponentOf<T> {
 public:
  // The manager, created from its template when needed; null (logged) when the template is missing.
  static T* GetInstance() {
    if (s_instance) return s_instance.get();
    const std::string name = TypeName<T>();
    GameObject* tmpl = Resources::LoadTemplate(name);
    if (!tmpl || !tmpl->GetComponent<T>()) {
      Debug::LogError("[SceneGlobalObject] object template not found for class " + name);
      return nullptr;
    }
    GameObject* root = GameObject::Find("GameManagers");
    if (!root) {
      root = GameObject::Create("GameManagers");
      DontDestroyOnLoad(root);
    }
    GameObject* copy = Instantiate(tmpl, root->transform());
    s_instance = copy->GetComponent<T>();
    return s_instance.get();
  }

 protected:
  static inline Ref<T> s_instance;
};

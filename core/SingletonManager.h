#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

// Base of the scene singletons (Base, mc, UI, MainCamera): each is the one
// component of its type in the game scene. Derive as class Foo : public SingletonManager<Foo>.
// The cache is a Ref so that after a scene reload the destroyed component is
// noticed and the new scene's one is found; Instance never creates anything.
template <class T>
class SingletonManager : public ComponentOf<T> {
 public:
  // The first active T of the loaded scenes (cached), or null when there is none.
  static T* Instance() {
    if (!s_instance) s_instance = FindObjectOfType<T>();
    return s_instance.get();
  }

 protected:
  static inline Ref<T> s_instance;
};

#pragma once
// Showing, hiding and labelling scene objects through references that may be
// gone: a scene built without the object (or one already destroyed) is left
// as it is, which the ball controller and the UI controller both rely on.
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace UiShow {
inline void Show(const Ref<GameObject>& object, bool show) {
  if (GameObject* g = object.get()) g->SetActive(show);
}

// Shows or hides the object a component sits on.
template <class T>
void ShowOf(const Ref<T>& component, bool show) {
  if (T* c = component.get()) c->gameObject()->SetActive(show);
}

inline bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

inline void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->SetText(std::move(text));
}
}  // namespace UiShow

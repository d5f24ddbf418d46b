/*
 * Creates one UI object for the ad screens and sets its anchors, position and size. Creating it
 * with a RectTransform is what makes the cast of its transform valid.
 */
#include "platform/ads/AdLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace AdLayout {
RectTransform* Place(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                     glm::vec2 size) {
  GameObject* o = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(o->transform());
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}
}  // namespace AdLayout

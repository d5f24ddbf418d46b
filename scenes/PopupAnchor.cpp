#include "scenes/PopupAnchor.h"

#include <utility>
#include <vector>

#include "platform/core/References.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void PopupAnchor::DeclareReferences(References& refs) { refs.Field("ball", ball, References::kRequired); }

void PopupAnchor::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!ball || !camera) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(ball->transform()->position());
  if (screen.z <= 0) return;
  Transform* t = transform();
  // The shown pop-ups keep their place on screen; the hidden template moves with the spot, since
  // copies of it start where it stands.
  std::vector<std::pair<Transform*, glm::vec3>> shown;
  for (Transform* child : t->children())
    if (child->gameObject()->activeSelf()) shown.emplace_back(child, child->position());
  t->SetPosition({screen.x + gap * t->lossyScale().x, screen.y, t->position().z});
  for (const auto& [child, at] : shown) child->SetPosition(at);
}

/*
 * Projects a point of a UI rectangle through a camera in each late frame, and takes the object's
 * position and local scale from two projections one pixel apart.
 */
#include "scenes/RectAnchoredModel.h"

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void RectAnchoredModel::LateUpdate() {
  const RectTransform* r = rect.get();
  const Camera* camera = view.get();
  // With either reference missing, the object keeps its last place and scale.
  if (!r || !camera) return;
  const Rect area = r->worldRect();
  const glm::vec2 at{area.x + area.width * point.x, area.y + area.height * point.y};
  const glm::vec3 base = camera->ScreenToWorldPoint({at.x, at.y, depth});
  // World units per screen pixel at that depth, measured rather than derived, so a perspective view works too.
  const float perPixel = glm::length(camera->ScreenToWorldPoint({at.x, at.y + 1, depth}) - base);
  // For instance, 200 pixels at 0.01 units each make a height of 2, which a scale of 1.5 turns
  // into 3.
  const float height = area.height * perPixel;
  transform()->SetPosition(base);
  transform()->SetLocalScale(stretch ? glm::vec3(scale.x * area.width * perPixel, scale.y * height, scale.z * height)
                                     : scale * height);
}

void RectAnchoredModel::DeclareReferences(References& refs) {
  refs.Field("rect", rect, References::kRequired);
  refs.Field("view", view, References::kRequired);
}

#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class RectTransform;

// Keeps a 3D object behind a UI rectangle as a camera sees it, so models
// stand in the cells of a menu at any screen size. Each late frame the object
// moves to the world point behind `point` of the rectangle (fractions of its
// width and height from its lower-left corner), `depth` in front of the
// camera, and its local scale becomes `scale` times the rectangle's height in
// world units; with `stretch` its x follows the rectangle's width instead.
class RectAnchoredModel final : public ComponentOf<RectAnchoredModel> {
 public:
  Ref<RectTransform> rect;
  Ref<Camera> view;
  glm::vec2 point{0.5f, 0.5f};
  float depth = 10;
  glm::vec3 scale{1, 1, 1};
  bool stretch = false;

  void LateUpdate() override;
  void DeclareReferences(References& refs) override;
};

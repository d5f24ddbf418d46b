#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"

// Looks along its object's forward (+z) with y up, left-handed as the
// engine's world is: screen x grows to the camera's right. Screen points are
// pixels from the lower-left corner of the picture; viewport points are
// 0..1 of the camera's own rectangle.
class GameObject;

class Camera final : public ComponentOf<Camera> {
 public:
  // What the camera clears before it draws.
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;

  // Vertical field of view in degrees (clamped to 1..179).
  float fieldOfView() const { return fov_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d);
  bool orthographic() const { return ortho_; }
  void SetOrthographic(bool on) { ortho_ = on; }
  // Half the view height in world units when orthographic.
  float orthographicSize() const { return orthoSize_; }
  void SetOrthographicSize(float s) { orthoSize_ = s > 0 ? s : orthoSize_; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  ClearFlags clearFlags() const { return clear_; }
  void SetClearFlags(ClearFlags f) { clear_ = f; }
  // Cameras draw in increasing depth order.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Scenery that lies behind everything else the camera sees (a sky, far
  // hills): the renderers under this object are drawn first, and while none
  // of them, the view and the light change, the renderer keeps their picture
  // between frames instead of drawing them again. Null: none.
  GameObject* backdrop() const { return backdrop_.get(); }
  void SetBackdrop(GameObject* root);

  // Viewport rectangle in fractions of the screen, (0, 0, 1, 1) the whole
  // screen; it may reach past the edges (a shaken view).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  // The viewport rectangle in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the viewport.
  float aspect() const;

  // World to camera space (camera space: x right, y up, +z forward).
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to clip space.
  glm::mat4 projectionMatrix() const;

  // Screen pixels (x, y) and the distance along the view axis (z) of a world point.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Viewport fractions (x, y) and the view-axis distance (z) of a world point.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The world point at screen pixels (x, y) and view-axis distance z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // The ray from the near plane through screen pixels (x, y).
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // The ray from the near plane through viewport fractions (x, y).
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Every enabled camera on an active object, in enabling order.
  static const std::vector<Camera*>& allCameras();

 private:
  glm::vec3 ViewportToWorld(const glm::vec2& viewport, float distance) const;
  float fov_ = 60, near_ = 0.3f, far_ = 1000, orthoSize_ = 5, depth_ = 0;
  bool ortho_ = false;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  ClearFlags clear_ = ClearFlags::SolidColor;
  Rect rect_{0, 0, 1, 1};
  Ref<GameObject> backdrop_;
};

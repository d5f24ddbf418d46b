/*
 * Keeps a list of the enabled cameras and converts points between world, view, viewport and screen
 * space. OnEnable and OnDisable maintain the list, which main() and allCameras() read in enabling
 * order. A world point goes through worldToCameraMatrix and projectionMatrix to viewport
 * fractions, and pixelRect scales these to pixels; ViewportToWorld runs the way back for points
 * and rays. The matrices are built anew on each call from the transform, the settings and the
 * screen size, so they follow a change at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      fov_(other.fov_),
      near_(other.near_),
      far_(other.far_),
      orthoSize_(other.orthoSize_),
      depth_(other.depth_),
      ortho_(other.ortho_),
      background_(other.background_),
      clear_(other.clear_),
      rect_(other.rect_),
      backdrop_(other.backdrop_) {}

// Takes the camera off the list even when it is destroyed while enabled; otherwise the list would
// keep a dangling pointer.
Camera::~Camera() { OnDisable(); }

void Camera::SetBackdrop(GameObject* root) { backdrop_ = root; }

void Camera::OnEnable() {
  auto& all = Registry();
  // A second enable must not list the camera twice, or a frame would draw it twice.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->CompareTag("MainCamera")) return c;
  return Registry().empty() ? nullptr : Registry().front();
}

void Camera::SetFieldOfView(float degrees) { fov_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetNearClipPlane(float d) {
  // Near is checked against the current far plane, so raising both past it needs the far plane
  // first: from 0.3 and 1000, a near of 2000 is refused until far is, say, 5000.
  if (d <= 0 || d >= far_) {
    Log::Warning("camera near plane must be above 0 and below the far plane; kept " + std::to_string(near_));
    return;
  }
  near_ = d;
}

void Camera::SetFarClipPlane(float d) {
  if (d <= near_) {
    Log::Warning("camera far plane must be beyond the near plane; kept " + std::to_string(far_));
    return;
  }
  far_ = d;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect{rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(pixelRect().width + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(pixelRect().height + 0.5f)); }

float Camera::aspect() const {
  const Rect p = pixelRect();
  return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Scale of the camera's object does not stretch the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  if (ortho_) {
    const float h = orthoSize_, w = orthoSize_ * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fov_), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix() * view;
  // A point behind the camera mirrors through the centre, as in game engines; z tells.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

glm::vec3 Camera::ViewportToWorld(const glm::vec2& viewport, float distance) const {
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  glm::vec3 cam;
  if (ortho_) {
    cam = {ndc.x * orthoSize_ * aspect(), ndc.y * orthoSize_, distance};
  } else {
    // With a 60 degree field, half is tan 30 = 0.577, so at distance 10 the top edge lies 5.77
    // above the axis. Distance runs along the axis, not along the slanted ray.
    const float half = std::tan(glm::radians(fov_) * 0.5f);
    cam = {ndc.x * half * aspect() * distance, ndc.y * half * distance, distance};
  }
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(cam, 1));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Rect p = pixelRect();
  const glm::vec2 v{(screen.x - p.x) / std::max(p.width, 1e-6f), (screen.y - p.y) / std::max(p.height, 1e-6f)};
  return ViewportToWorld(v, screen.z);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  // One point on each clip plane serves both projections: perspective rays fan out, orthographic
  // ones run parallel. The setters keep near below far, so the difference has a length to
  // normalize.
  const glm::vec3 a = ViewportToWorld(viewport, near_);
  const glm::vec3 b = ViewportToWorld(viewport, far_);
  return Ray{a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const Rect p = pixelRect();
  return ViewportPointToRay(
      {(screen.x - p.x) / std::max(p.width, 1e-6f), (screen.y - p.y) / std::max(p.height, 1e-6f)});
}

/*
 * Pins down how a camera maps world points to screen pixels and back, on the screen that
 * Screen::Reset gives: 720 by 1280 pixels with y counted upwards. The fixture builds one camera
 * tagged MainCamera at the origin, looking along +z. Tests move it, change its lens or rectangle,
 * and compare the projected pixel with a value worked out by hand. The z of a screen point is the
 * depth ahead of the camera.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace {
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  void TearDown() override {
    Engine::Shutdown();
    Screen::Reset();
  }
  Camera* cam = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, PointAheadMapsToTheCentreWithItsDistance) {
  cam->transform()->SetPosition({1, 2, 3});
  // The point shares the camera's x and y, so it lands on the view axis at (720 / 2, 1280 / 2),
  // and its depth is 13 - 3 = 10.
  const glm::vec3 s = cam->WorldToScreenPoint({1, 2, 13});
  ExpectNear(s, {360, 640, 10}, 1e-3f);
}

TEST_F(CameraTest, LeftHandedAxesRightIsPlusXAndYIsUp) {
  const glm::vec3 right = cam->WorldToScreenPoint({1, 0, 5});
  const glm::vec3 up = cam->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 360);
  EXPECT_NEAR(right.y, 640, 1e-3f);
  EXPECT_GT(up.y, 640);
  // A camera turned +90° about y looks along +x; world +z is then to its left.
  cam->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(cam->transform()->forward(), {1, 0, 0}, 1e-6f);
  EXPECT_LT(cam->WorldToScreenPoint({5, 0, 1}).x, 360);
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
  cam->SetFieldOfView(90);
  // At distance d the top edge of a 90° view is d above the axis.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 4}).y, 1280, 1e-2f);
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
  cam->transform()->SetPosition({0, 5, -10});
  cam->transform()->LookAt({0, 0, 0});
  const glm::vec3 target(1.5f, -0.5f, 2);
  const glm::vec3 s = cam->WorldToScreenPoint(target);
  // The ray needs just the pixel, while ScreenToWorldPoint below also needs the depth in s.z to
  // find the point along it.
  const Ray ray = cam->ScreenPointToRay({s.x, s.y});
  const glm::vec3 toTarget = glm::normalize(target - ray.origin);
  EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1, 1e-5f);
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-6f);
  ExpectNear(cam->ScreenToWorldPoint(s), target, 1e-3f);
}

TEST_F(CameraTest, ViewportRectangleShiftsAndScalesScreenPoints) {
  cam->SetRect(Rect{0.5f, 0, 0.5f, 1});
  // The right half starts at pixel 360 and is 360 wide, so its centre is 360 + 180 = 540.
  const glm::vec3 s = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 540, 1e-3f);
  EXPECT_NEAR(cam->aspect(), 360.0f / 1280.0f, 1e-6f);
}

TEST_F(CameraTest, ShakenRectMovesOneEdgeAndKeepsTheOther) {
  Rect r = cam->rect();
  // Moving the left edge keeps the right one at 1, so the width grows to 1 + 0.005, and the pixel
  // edge is -0.005 * 720 = -3.6.
  r.SetXMin(-0.005f);
  r.SetYMin(0.01f);
  cam->SetRect(r);
  EXPECT_FLOAT_EQ(cam->rect().xMax(), 1);
  EXPECT_FLOAT_EQ(cam->rect().yMax(), 1);
  EXPECT_FLOAT_EQ(cam->rect().width, 1.005f);
  EXPECT_NEAR(cam->pixelRect().x, -3.6f, 1e-4f);
}

TEST_F(CameraTest, BadClipPlanesAreRefused) {
  cam->SetNearClipPlane(-1);
  // A far plane of 0.1 would lie in front of the near plane at 0.3, so the old value stays.
  cam->SetFarClipPlane(0.1f);
  EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
  Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(2);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 7}).y, 1280, 1e-2f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 70}).y, 1280, 1e-2f) << "no perspective";
}

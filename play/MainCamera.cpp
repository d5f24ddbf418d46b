/*
 * Each Update advances a running viewport shake, then lowers the camera after the ball. The two do
 * not disturb each other, since the shake writes the viewport rectangle and the follow step the
 * position. GoUp has to clear isFolloving before Rise starts, or FollowStep would pull the camera
 * back down to the ball.
 */
#include "play/MainCamera.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "services/PerformanceRecoder.h"

MainCamera::MainCamera() { RegisterOperation("GoUp", &MainCamera::GoUp); }

// Unset, the camera is the one on this object (taken at Awake).
void MainCamera::DeclareReferences(References& refs) {
  refs.Field("mc", mc, References::kRequired);
  refs.Field("selfCamera", selfCamera, References::kOptional);
}

void MainCamera::Awake() {
  selfCamera = GetComponent<Camera>();
  changeRect = Rect{0, 0, 1, 1};
}

void MainCamera::Start() {
  shakeTime = setShakeTime;
  fps = shakeFps;
}

void MainCamera::Update() {
  const float dt = Time::deltaTime();
  // The shake runs first so that a shake ending this frame has restored the
  // full viewport before anything else reads the camera.
  if (isshakeCamera && shakeTime > 0) ShakeStep(dt);
  if (isFolloving) {
    const PerformanceRecoder::Section timing("MainCamera");
    FollowStep();
  }
}

void MainCamera::ShakeStep(float dt) {
  shakeTime -= dt;
  if (shakeTime <= 0) {
    changeRect.SetXMin(0);
    changeRect.SetYMin(0);
    if (selfCamera) selfCamera->SetRect(changeRect);
    isshakeCamera = false;
    fps = shakeFps;
    shakeTime = setShakeTime;
    // Starts above the frame interval (1/45 s is about 0.022 s), so the next shake moves the
    // viewport on its first step.
    frameTime = 0.03f;
    shakeDelta = 0.005f;
    return;
  }
  frameTime += dt;
  if (1.0 / static_cast<double>(fps) < frameTime) {
    frameTime = 0;
    const float r1 = Random::value();
    const float r2 = Random::value();
    // With level 3, delta 0.005 and r1 between 0 and 1, the offset lies between -0.005 and 0.010.
    changeRect.SetXMin(shakeDelta * (shakeLevel * r1 - 1));
    changeRect.SetYMin(shakeDelta * (shakeLevel * r2 - 1));
    if (selfCamera) selfCamera->SetRect(changeRect);
  }
}

void MainCamera::FollowStep() {
  if (!mc) return;
  const float ball = mc->transform()->position().y;
  const float camera = transform()->position().y;
  // The min keeps the camera from rising. With Yoffset 5 and the camera at 20, a ball at 18 gives
  // min(18, 15) + 5 = 20, while a ball at 12 lowers it to 17.
  transform()->SetPosition({0, std::min(ball, camera - Yoffset) + Yoffset, -50});
}

void MainCamera::shake(float level, float time) {
  shakeLevel = level;
  shakeTime = time;
  isshakeCamera = true;
}

void MainCamera::GoUp() {
  isFolloving = false;
  StartCoroutine(Rise());
}

Routine MainCamera::Rise() {
  float t = 1;
  do {
    const float dt = Time::deltaTime();
    // Time is taken off before the move, so the last step may carry the camera slightly past 15
    // units.
    t -= dt;
    transform()->Translate({0, 15 * dt, 0});
    co_await NextFrame{};
  } while (t > 0);
}

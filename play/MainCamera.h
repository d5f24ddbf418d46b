#pragma once
#include "core/SingletonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"

// The game camera on "Main Camera": it only ever moves down, keeping the ball
// Yoffset below it, and a smash shakes its viewport rectangle (not its
// position) for a fraction of a second.
class MainCamera : public SingletonManager<MainCamera> {
 public:
  // Name of the camera object; the ball controller and the level manager find it by that name.
  static constexpr const char* kObjectName = "Main Camera";

  MainCamera();

  // The ball the camera follows.
  Ref<GameObject> mc;
  // Height of the camera above the ball.
  float Yoffset = 0;
  bool isFolloving = true;
  // The camera whose viewport is shaken: the one on this object.
  Ref<Camera> selfCamera;
  // Viewport written to the camera while shaking, in fractions of the screen.
  Rect changeRect{0, 0, 1, 1};
  bool isshakeCamera = false;
  float shakeLevel = 3;
  // Duration restored after each shake, so the next one lasts as asked.
  float setShakeTime = 0.2f;
  float shakeTime = 0.2f;
  float shakeFps = 45;
  float fps = 45;
  float frameTime = 0.03f;
  float shakeDelta = 0.005f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Starts (or restarts, replacing level and remaining time) a viewport shake.
  void shake(float level, float time);
  // Stops following and rises about 15 units over one second.
  void GoUp();

 private:
  void ShakeStep(float dt);
  void FollowStep();
  Routine Rise();
};

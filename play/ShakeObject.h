#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Makes its object jitter around the place it was created at, in a short burst
// every three seconds for as long as the object exists.
class ShakeObject : public ComponentOf<ShakeObject> {
 public:
  ShakeObject();
  // A copy runs its own bursts: the original's running burst is not its to stop.
  ShakeObject(const ShakeObject& other);

  // Duration of one burst, seconds.
  float _time = 0.2f;
  // Radius of the jitter, world units.
  float _distance = 0.1f;
  // Pause between two jitter steps within a burst; 0 means one frame.
  float _delayBetweenShakes = 0;
  // Rest position: the world position when the component was created.
  glm::vec3 _startPos{0};
  float _timer = 0;
  glm::vec3 _randomPos{0};

  void Awake() override;
  void Start() override;

  // Stops the running burst, starts a new one and schedules itself in 3 s.
  void Begin();

 private:
  Routine Burst();
  RoutineId burst_ = 0;
};

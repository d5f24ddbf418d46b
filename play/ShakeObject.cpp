#include "play/ShakeObject.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kBurstInterval = 3;

// A uniform point inside the unit sphere, by rejection from the cube.
glm::vec3 InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1) return p;
  }
}
}  // namespace

ShakeObject::ShakeObject() { RegisterOperation("Begin", &ShakeObject::Begin); }

ShakeObject::ShakeObject(const ShakeObject& other)
    : ComponentOf<ShakeObject>(other),
      _time(other._time),
      _distance(other._distance),
      _delayBetweenShakes(other._delayBetweenShakes),
      _startPos(other._startPos),
      _timer(other._timer),
      _randomPos(other._randomPos) {}

void ShakeObject::Awake() { _startPos = transform()->position(); }

void ShakeObject::Start() { Begin(); }

void ShakeObject::Begin() {
  StopCoroutine(burst_);
  burst_ = StartCoroutine(Burst());
  // One pending call at a time: a Begin from outside moves the three-second
  // rhythm instead of adding a second chain of bursts.
  CancelInvoke("Begin");
  Invoke("Begin", kBurstInterval);
}

Routine ShakeObject::Burst() {
  _timer = 0;
  while (_timer < _time) {
    _timer += Time::deltaTime();
    _randomPos = _startPos + InsideUnitSphere() * _distance;
    transform()->SetPosition(_randomPos);
    if (_delayBetweenShakes > 0)
      co_await WaitForSeconds{_delayBetweenShakes};
    else
      co_await NextFrame{};
  }
  transform()->SetPosition(_startPos);
}

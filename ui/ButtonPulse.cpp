#include "ui/ButtonPulse.h"

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void ButtonPulse::Update() {
  const double phase = Time::realtimeSinceStartup() * rate * 2 * std::numbers::pi;
  const float s = 1.0f + amount * static_cast<float>(std::sin(phase));
  transform()->SetLocalScale({s, s, 1});
}

// A button hidden mid-swing comes back at its own size.
void ButtonPulse::OnDisable() { transform()->SetLocalScale({1, 1, 1}); }

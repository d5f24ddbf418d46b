/*
 * Turns the tower about its vertical axis from horizontal mouse drags. Each frame with an active
 * ball, Update first lets UpdateInput read the mouse, then fades and applies the coasting speed
 * and writes the angle to the transform. While the button is held the angle follows the pointer
 * directly; on release the recent movements become the speed that Update spends over the following
 * frames.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "services/PerformanceRecoder.h"
#include "tower/Base.h"
#include "ui/UI.h"

void Base::Update() {
  const PerformanceRecoder::Section timing("Base");
  mc* ball = mc::Instance();
  if (!ball)
    Debug::LogWarningOnce(Debug::OnceKey("Base.noBall", GetInstanceID()),
                          "Base: the scene has no ball controller; the tower does not turn");
  if (ball && ball->isActive) {
    UpdateInput();
    const float dt = Time::deltaTime();
    // Moves the speed towards zero by 5 * dt of itself: at dt 0.02 it loses a tenth. The cap at 1
    // keeps a long frame from pushing it past zero into reverse.
    currentAngleSpeed += (0.0f - currentAngleSpeed) * std::min(1.0f, 5.0f * dt);
    currentAngle += currentAngleSpeed * dt;
    currentAngle2 = currentAngle;
    transform()->SetLocalRotation(glm::angleAxis(glm::radians(currentAngle), glm::vec3(0, 1, 0)));
  }
}

bool Base::TakesInput() {
  const mc* ball = mc::Instance();
  if (!ball || mc::stat == mc::ADING || !ball->isGameStarted) return false;
  if (const UI* ui = UI::Instance()) {
    if (ui->messagebox && ui->messagebox->activeSelf()) return false;
    if (ui->ShopBox && ui->ShopBox->activeSelf()) return false;
  }
  return true;
}

void Base::UpdateInput() {
  if (!TakesInput()) return;
  const float x = Input::mousePosition().x;
  if (Input::GetMouseButtonDown(0)) {
    speedHistory.clear();
    currentAngleSpeed = 0;
    startPosX = x;
  } else if (Input::GetMouseButton(0)) {
    const float d = std::min(std::fabs(x - startPosX), maxRotSpeed);
    // A share of the screen width, so 54 pixels on a 1080 wide screen give 0.05; max avoids
    // dividing by zero.
    const float f = d / static_cast<float>(std::max(1, Input::screenWidth()));
    const float s = x - startPosX >= 0 ? 1.0f : -1.0f;
    currentAngleSpeed = 0;
    speedHistory.push_back(f > minSwipeDistX ? -(f * s * rotateSpeed) : 0.0f);
    // At most four frames stay, so only the latest movement feeds the release speed.
    if (speedHistory.size() >= 5) speedHistory.erase(speedHistory.begin());
    currentAngle -= f * s * rotateSpeed;
    currentAngle2 = currentAngle;
    startPosX = x;
  } else if (Input::GetMouseButtonUp(0)) {
    if (std::fabs(x - startPosX) > minSwipeDistX) {
      float sum = 0;
      for (float v : speedHistory) sum += v;
      currentAngleSpeed = 6 * sum;
      speedHistory.clear();
      startPosX = x;
    }
  }
}

void Base::Revive(int) {
  currentAngle = 0;
  currentAngle2 = 0;
}

/*
 * Eases by a fixed share per frame: from 100 units away, the next frames leave 90, then 81.
 */
#include "ui/LevelAnimation.h"

#include "platform/core/Transform.h"

void LevelAnimation::Awake() { initialPosition = transform()->localPosition(); }

void LevelAnimation::Update() {
  transform()->SetLocalPosition(glm::mix(transform()->localPosition(), finalPosition, 0.1f));
}

void LevelAnimation::OnDisable() { transform()->SetLocalPosition(initialPosition); }

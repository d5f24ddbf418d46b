/*
 * Turns its object by a fixed angle per frame, so its speed follows the frame rate.
 */
#include "ui/CDRotate.h"

#include "platform/core/Transform.h"

void CDRotate::Update() { transform()->Rotate({0, 0, 1}, -1.0f); }

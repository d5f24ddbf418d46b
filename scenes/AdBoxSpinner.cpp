/*
 * Negative z turns clockwise; a frame of 1/60 s turns 5 degrees.
 */
#include "scenes/AdBoxSpinner.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void AdBoxSpinner::Update() { transform()->Rotate({0, 0, 1}, -degreesPerSecond * Time::unscaledDeltaTime()); }

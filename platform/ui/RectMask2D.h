#pragma once
#include "platform/core/Component.h"

// Clips what its object's children draw (and where they catch the pointer)
// to its rectangle: the viewport of a scroll view.
class RectMask2D final : public ComponentOf<RectMask2D> {};

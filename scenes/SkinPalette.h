#pragma once
#include "platform/render/Color.h"

// The colours of one skin: its body, a second colour for details and
// confetti, and the bright tint of its bursts, trails and shield.
struct SkinPalette {
  const char* name;
  Color body;
  Color accent;
  Color glow;
};

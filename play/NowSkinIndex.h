#pragma once
#include "platform/core/GameObject.h"

// Which skin model is shown now. It lives on the object "NowSkinIndex",
// which survives scene loads, so a reloaded game scene shows the same model.
class NowSkinIndex : public ComponentOf<NowSkinIndex> {
 public:
  // Name of the object that carries it.
  static constexpr const char* kObjectName = "NowSkinIndex";

  int NowIndex = 0;

  // The component on "NowSkinIndex"; when there is none, creates that object
  // with NowIndex = initialIndex and keeps it alive across scene loads.
  static NowSkinIndex* GetOrCreate(int initialIndex = 0);
};

#pragma once
#include <cstdint>

#include "platform/core/GameObject.h"

// The store scene's part in the scene flow, for a build whose store scene
// still passes the player straight on: a Play button that opens the song list
// when the player came through the home menu's store button and goes on to the
// level chooser, and the closing of the song list the level chooser asks for.
class StoreStandIn : public ComponentOf<StoreStandIn> {
 public:
  StoreStandIn();
  void OnPlay();
  void Update() override;

  // GameSceneHarness::Prepare, with the stand-in as build scene 2 when the store scene leaves in its
  // first frame (a placeholder that forwards on); true when the stand-in is in.
  static bool Prepare(int level, std::uint32_t seed);
};

#pragma once

// Scene 2, the character store: the player picks the character that rides
// with the ball and buys locked ones with coins.
class StoreScene final {
 public:
  static void Build();
  // Name of the scene's root object.
  static constexpr const char* kRootName = "StoreRoot";
};

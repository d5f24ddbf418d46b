#pragma once

// Scene 2, the character store: the player picks the character that rides
// with the ball and buys locked ones with coins. A grid of seven cells, each
// with its character standing in it (the 3D models follow the cells at any
// screen size), the coin total with its add-coins panel, the status or price
// of the character in hand, and the play and buy buttons. The prices come from
// the table "characters.csv".
class StoreScene final {
 public:
  static void Build();
  // Name of the object that carries the store.
  static constexpr const char* kRootName = "StoreRoot";
  // Names of the controls a finger (or a test) presses.
  static constexpr const char* kCellPrefix = "Character";
  static constexpr const char* kLockName = "Lock";
  static constexpr const char* kAddCoins = "AddCoins";
  static constexpr const char* kVideoButton = "WatchVideo";
};

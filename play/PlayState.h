#pragma once
#include <cstdint>
#include <string_view>

// The play states of the ball controller; mc takes them as its own
// (mc::WAITTING, mc::userstat), the names scenes and tests use.
struct PlayStates {
  enum userstat : std::int32_t { WAITTING = 0, PLAYING = 1, EVENT = 2, ADING = 3, DEAD = 4 };
  // The state's name as the code spells it.
  static std::string_view Name(userstat s);
};

// mc::stat: reads and compares as the plain state, and every change is
// written to the engine log at its verbose level (never the on-screen
// panel), so a --verbose log shows the path of each round.
class PlayState {
 public:
  constexpr PlayState(PlayStates::userstat s) : value_(s) {}
  PlayState& operator=(PlayStates::userstat s);
  constexpr operator PlayStates::userstat() const { return value_; }

 private:
  PlayStates::userstat value_;
};

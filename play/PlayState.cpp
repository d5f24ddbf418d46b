/*
 * Assigning a different play state logs the old and new names before storing it; assigning the
 * current state again logs nothing.
 */
#include "play/PlayState.h"

#include <string>

#include "platform/core/Log.h"

std::string_view PlayStates::Name(userstat s) {
  switch (s) {
    case WAITTING:
      return "WAITTING";
    case PLAYING:
      return "PLAYING";
    case EVENT:
      return "EVENT";
    case ADING:
      return "ADING";
    case DEAD:
      return "DEAD";
  }
  // Reached only by a number outside the enumerators that was cast to userstat.
  return "unknown";
}

PlayState& PlayState::operator=(PlayStates::userstat s) {
  if (s != value_) {
    Log::Verbose("play state " + std::string(PlayStates::Name(value_)) + " -> " + std::string(PlayStates::Name(s)));
    value_ = s;
  }
  return *this;
}

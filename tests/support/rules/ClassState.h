#pragma once

// The class-wide state of the game as a fresh process has it. Fixtures call
// this before and after each test, so no test leans on what another left.
namespace ClassState {
// Every owner's own reset: mc (play state, round), Base (the saved-data
// fields), Loading (the stage), ChStore (its flags and the song-list hooks),
// the menus' flags and the song player, the run outcome, the loaded tables
// and the login calendar's table; the ad networks are switched off.
void ResetAll();
}  // namespace ClassState

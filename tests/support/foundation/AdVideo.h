#pragma once
#include <map>
#include <string>

class AdsManager;

// Rewarded videos for the tests of the rules that ask for them: both
// simulated networks load in a frame and a video is short,
// so a test asks, watches to the end and presses close as a player does.
// A video lasts 0.6 s, past the facade's half-second reward latch, so views in a row each pay.
namespace AdVideo {
// The ad table with quick networks; changes replace rows ("vexa.fill_rate" → "0"), "-" drops one.
std::string Table(const std::map<std::string, std::string>& changes = {});
// Replaces any manager by one on that table and returns it with a first-network video loaded.
AdsManager* Ready(const std::map<std::string, std::string>& changes = {});
// Runs frames (1/60 s each) until the video on screen can be closed, presses close and lets the
// notifications arrive; false when no video was on screen.
bool WatchToEnd();
// Runs n frames of 1/60 s.
void Frames(int n);
}  // namespace AdVideo

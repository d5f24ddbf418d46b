#pragma once
#include <cstdint>
#include <string_view>

class Transform;

// The real game scene in-process, as the headless game runs it: the
// packaged tables, an in-memory settings store, real physics, scripted input
// and the shared random generator seeded.
namespace GameSceneHarness {
constexpr float kFrame = 1.0f / 60;

// Starts the engine services and sets the class-wide state for a run of the
// game scene at a 0-based level. The bot's tests add it on top (AutoPlay::Install).
void Prepare(int level, std::uint32_t seed);
// Loads the game scene at once; false when it is not registered.
bool Load();
// Closes the login calendar a first start opens over the menu, for tests of what lies under it.
void CloseCalendar();
// Stores today's login grant as paid (after Prepare): the calendar stays shut and pays nothing, for
// tests whose figures would otherwise carry a first start's 10 spirit and 3 revive tokens.
void GreetedToday();
// Runs n frames of kFrame seconds.
void Frames(int n);
// A finger's tap in the middle of a UI control: down for two frames, then up for two.
void Tap(const Transform* control);
// The first object of that name under t, depth first, or null.
Transform* FindDeep(Transform* t, std::string_view name);
// Undoes Prepare and everything a run changed: engine, scenes, store, clock,
// tables, scripted input, the scene's build hook and the class-wide fields of the game.
void Reset();
}  // namespace GameSceneHarness

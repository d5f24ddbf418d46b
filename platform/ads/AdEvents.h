#pragma once
#include <functional>
#include <string>

// What a network reports about one ad format, in the order a real SDK sends it:
// loaded (or failedToLoad), then for a show opened, started, rewarded and closed
// (or failedToShow). Every callback is optional and runs on the main thread.
struct AdEvents {
  // An ad is ready to show.
  std::function<void()> loaded;
  // A load ended without an ad; the network's message says why.
  std::function<void(const std::string& message)> failedToLoad;
  // The ad took the screen.
  std::function<void()> opened;
  // A rewarded video began to play.
  std::function<void()> started;
  // A rewarded video was watched to the end: the amount and type of the ad unit's reward.
  std::function<void(double amount, const std::string& type)> rewarded;
  // The ad gave the screen back.
  std::function<void()> closed;
  // A show ended before the ad took the screen.
  std::function<void(const std::string& message)> failedToShow;
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line, checked. Parse never exits: it returns the message for a
// bad switch so main can print it and exit with status 2.
struct AppOptions {
  bool headless = false;
  std::optional<std::string> dataDir;
  // The highest --level: far enough for any player, low enough that scores cannot wrap.
  static constexpr int kMaxLevel = 999'999;

  std::string scene;              // index or name as given; empty: scene 0
  std::optional<int> sceneIndex;  // set when scene is a build index
  std::optional<int> level;
  bool autoplay = false;
  // The bot lands on the first hazard it can reach (to see the fail path).
  bool autoplayMiss = false;
  std::optional<long> frames;
  std::optional<std::string> until;  // "win", "fail" or "end"
  std::optional<std::uint32_t> seed;
  std::optional<std::string> screenshot;
  // Picture size of a headless run (screenshots, the bot's screen); a window fits its display instead.
  int width = 720, height = 1280;
  // The largest side --size takes: past it an offscreen target is only memory.
  static constexpr int kMaxPictureSide = 8192;
  std::optional<std::string> language;
  bool summary = false;
  bool debugOverlay = false;
  bool verbose = false;
  bool help = false;

  struct Result;
  static Result Parse(const std::vector<std::string>& args);
  static std::string HelpText();
};

// Parsed options, or the message that says what is wrong.
struct AppOptions::Result {
  std::optional<AppOptions> options;
  std::string error;
};

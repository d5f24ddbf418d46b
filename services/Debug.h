#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// The game's logging: every game class logs through here rather than the
// engine log, so the last lines can also be shown on screen ("LogUI").
// Main thread only, like the scene it mirrors into.
class Debug final {
 public:
  // Engine log at information level, then LogOutput.
  static void Log(std::string_view text);
  // "[Warning] " + text to the on-screen lines only.
  static void LogWarning(std::string_view text);
  // "[Error] " + text to the on-screen lines only.
  static void LogError(std::string_view text);
  // Log, LogWarning and LogError only the first time key is seen in the process. The keys are the
  // engine log's once-keys (Log::FirstTime), so Log::Clear forgets them too.
  static void LogOnce(std::string_view key, std::string_view text);
  static void LogWarningOnce(std::string_view key, std::string_view text);
  static void LogErrorOnce(std::string_view key, std::string_view text);
  // A once-key of one owner: what is said once per object (its GetInstanceID) or once per load
  // (a NewOnceScope) is said again by the next object or load.
  static std::string OnceKey(std::string_view key, std::uint64_t owner);
  // A number no earlier call returned, for OnceKey.
  static std::uint64_t NewOnceScope();
  // Keeps the line (at most kMaxLines, oldest dropped) and refreshes "LogUI".
  static void LogOutput(std::string_view text);
  // Writes the kept lines into "LogUI" now (a panel made later shows the earlier lines at once).
  static void ShowLogUI();

  // The kept lines, oldest first.
  static const std::deque<std::string>& logList() { return _logList(); }
  // Forgets the kept lines (tests).
  static void ClearLog() { _logList().clear(); }

  static constexpr std::size_t kMaxLines = 11;
  // Name of the on-screen label the kept lines go to.
  static constexpr const char* kLogLabel = "LogUI";

 private:
  static std::deque<std::string>& _logList();
};

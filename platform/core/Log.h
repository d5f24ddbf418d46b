#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The engine log: leveled and buffered. Lines at warning level and above go
// to standard error at once; the rest stay in a memory ring (and reach the
// terminal only in verbose mode), so per-frame reports cost a copy, no I/O.
class Log final {
 public:
  enum class Level { Trace = 0, Verbose = 1, Info = 2, Warning = 3, Error = 4 };

  // Writes one line at the given level.
  static void Write(Level level, std::string_view text);
  // Trace level: per-frame reports (section timings), kept but below what --verbose shows,
  // so a verbose log reads as events.
  static void Trace(std::string_view text) { Write(Level::Trace, text); }
  // Verbose level: the detail a --verbose log shows, such as the path of a round.
  static void Verbose(std::string_view text) { Write(Level::Verbose, text); }
  // Information level.
  static void Info(std::string_view text) { Write(Level::Info, text); }
  // Warning level (shown on the terminal).
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  // Error level (shown on the terminal).
  static void Error(std::string_view text) { Write(Level::Error, text); }
  // Writes a warning only the first time this key is seen in the process.
  static void WarningOnce(std::string_view key, std::string_view text);
  // Writes a verbose line only the first time this key is seen in the process.
  static void VerboseOnce(std::string_view key, std::string_view text);
  // Writes an error only the first time this key is seen in the process.
  static void ErrorOnce(std::string_view key, std::string_view text);
  // True the first time this key is seen in the process: the once-keys of WarningOnce, for logs of their own.
  static bool FirstTime(std::string_view key);

  // Lowest level echoed to standard error (default Warning).
  static void SetEchoLevel(Level level);
  // Last lines kept in memory, oldest first (all levels).
  static std::vector<std::string> Recent(std::size_t maxLines = 200);
  // True when some line containing the text is still in the memory ring.
  static bool Contains(std::string_view text);
  // Empties the memory ring and the once-keys (tests).
  static void Clear();
};

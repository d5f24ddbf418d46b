/*
 * Formats log lines, echoes those at or above the echo level to standard error and keeps the
 * latest in a bounded ring that Recent and Contains read. One mutex guards the ring, the once-keys
 * and the echo level. The Once functions ask FirstTime before they write.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <set>

namespace {
constexpr std::size_t kRingSize = 2000;

struct LogState {
  std::mutex mutex;  // the call queue's worker threads may log too
  std::deque<std::string> ring;
  std::set<std::string, std::less<>> onceKeys;
  Log::Level echo = Log::Level::Warning;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Trace:
      return "[trace] ";
    case Log::Level::Verbose:
      return "[verbose] ";
    case Log::Level::Info:
      return "[info] ";
    case Log::Level::Warning:
      return "[warning] ";
    case Log::Level::Error:
      return "[error] ";
  }
  return "";
}
}  // namespace

void Log::Write(Level level, std::string_view text) {
  LogState& s = State();
  std::string line = Prefix(level);
  line.append(text);
  std::lock_guard lock(s.mutex);
  // Printing under the lock also keeps the order on the terminal the same as in the ring.
  if (level >= s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.ring.size() >= kRingSize) s.ring.pop_front();
  s.ring.push_back(std::move(line));
}

void Log::WarningOnce(std::string_view key, std::string_view text) {
  // FirstTime releases the mutex before Warning locks it again; holding it across both would
  // deadlock. Keys are shared by all three Once functions, so one used here also silences
  // ErrorOnce.
  if (FirstTime(key)) Warning(text);
}

void Log::VerboseOnce(std::string_view key, std::string_view text) {
  if (FirstTime(key)) Verbose(text);
}

void Log::ErrorOnce(std::string_view key, std::string_view text) {
  if (FirstTime(key)) Error(text);
}

bool Log::FirstTime(std::string_view key) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.onceKeys.emplace(key).second;
}

void Log::SetEchoLevel(Level level) {
  std::lock_guard lock(State().mutex);
  State().echo = level;
}

std::vector<std::string> Log::Recent(std::size_t maxLines) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Asking for 200 lines when 50 are held returns those 50.
  std::size_t n = std::min(maxLines, s.ring.size());
  return {s.ring.end() - static_cast<std::ptrdiff_t>(n), s.ring.end()};
}

bool Log::Contains(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Stored lines include the level prefix, so a search can match that too.
  for (const auto& line : s.ring)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.ring.clear();
  s.onceKeys.clear();
}

/*
 * Counts kept debug lines holding a text, each line at most once.
 */
#include "support/DebugLog.h"

#include <string>

#include "services/Debug.h"

int DebugLog::LinesWith(std::string_view text) {
  int n = 0;
  for (const std::string& line : Debug::logList())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

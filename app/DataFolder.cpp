/*
 * Finds the folder of the packaged game files by testing candidates for the marker file, the
 * environment's choice first and then two places relative to the binary. Failure is an empty path,
 * not an exception.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
bool IsDataFolder(const fs::path& folder) {
  // The error_code overload makes a missing or unreadable folder a plain false instead of a throw.
  std::error_code ec;
  return fs::is_regular_file(folder / DataFolder::kMarker, ec);
}
}  // namespace

fs::path DataFolder::Find() {
  std::error_code ec;
  const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
  return Find(ec ? fs::path() : binary, std::getenv("TORVEL_DATA"));
}

fs::path DataFolder::Find(const fs::path& binary, const char* environment) {
  if (environment && *environment) {
    if (IsDataFolder(environment)) return fs::path(environment);
    Log::Warning(std::string("TORVEL_DATA names '") + environment + "', which holds no game tables (" + kMarker +
                 "); looking beside the game instead");
  }
  std::vector<fs::path> tried;
  if (!binary.empty()) {
    const fs::path folder = binary.parent_path();
    // For /usr/bin/torvel this tries /usr/share/torvel, then /usr/bin/share/torvel.
    for (const fs::path& candidate : {folder.parent_path() / "share" / "torvel", folder / "share" / "torvel"}) {
      if (IsDataFolder(candidate)) return candidate.lexically_normal();
      tried.push_back(candidate.lexically_normal());
    }
  }
  // Lists only the folders beside the binary; a refused TORVEL_DATA has had its own warning.
  std::string where;
  for (const fs::path& p : tried) where += (where.empty() ? "" : ", ") + p.string();
  Log::Error("no game data found (looked in " + (where.empty() ? std::string("no folder") : where) +
             "); set TORVEL_DATA to the folder that holds " + kMarker);
  return {};
}

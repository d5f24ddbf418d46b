#pragma once
#include <string>

// Facts about the machine the game runs on.
class SystemInfo final {
 public:
  // Model name of the device; on a desktop "Desktop <system> <machine>", e.g. "Desktop Linux x86_64".
  static const std::string& deviceModel();
  // Operating system name and release, e.g. "Linux 6.1.0".
  static const std::string& operatingSystem();
};

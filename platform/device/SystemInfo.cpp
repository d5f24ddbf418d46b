#include "platform/device/SystemInfo.h"

#include <sys/utsname.h>

namespace {
// Host name and version string are left out on purpose: the model is logged
// and may end up in reports, and it should name the kind of machine only.
struct Facts {
  std::string model = "Desktop";
  std::string os = "Unknown";
  Facts() {
    utsname u{};
    if (uname(&u) != 0) return;
    model = std::string("Desktop ") + u.sysname + " " + u.machine;
    os = std::string(u.sysname) + " " + u.release;
  }
};

const Facts& Get() {
  static const Facts facts;
  return facts;
}
}  // namespace

const std::string& SystemInfo::deviceModel() { return Get().model; }

const std::string& SystemInfo::operatingSystem() { return Get().os; }

/*
 * Compares the desktop model and system strings with what uname reports.
 */
#include "platform/device/SystemInfo.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

TEST(SystemInfoTest, DesktopModelNamesSystemAndMachineButNotTheHost) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(SystemInfo::deviceModel(), std::string("Desktop ") + u.sysname + " " + u.machine);
  // An empty host name would be found at position 0, so it is left out.
  if (u.nodename[0] != 0) {
    EXPECT_EQ(SystemInfo::deviceModel().find(u.nodename), std::string::npos);
  }
  EXPECT_EQ(SystemInfo::operatingSystem(), std::string(u.sysname) + " " + u.release);
}

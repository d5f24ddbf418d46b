#pragma once
#include <gtest/gtest.h>

// True when TORVEL_REQUIRE_GL is set to anything but "0": CI sets it, because
// its install script guarantees an offscreen GL context there.
bool OffscreenGlRequired();

// For a render test whose offscreen context did not open: a skip on a
// machine without GL, a failure where GL is required, so a broken context
// can never pass as a skip. Returns from the test like GTEST_SKIP and FAIL.
#define TORVEL_SKIP_OR_FAIL_WITHOUT_GL()                                                  \
  do {                                                                                    \
    if (OffscreenGlRequired()) FAIL() << "no offscreen GL, and TORVEL_REQUIRE_GL is set"; \
    GTEST_SKIP() << "no offscreen GL on this machine";                                    \
  } while (false)

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace {
using GameBinary::Shell;

std::string Dir(const ScratchDir& d) { return "'" + d.path().string() + "'"; }

// Waits until the process $pid catches SIGINT and SIGTERM: a headless run
// installs nothing else that does, so from then on its frames are running,
// however long this machine took to start it. A run that has not got there in
// about ten seconds is killed, so the test fails instead of waiting for ever.
const char* const kUntilCaught =
    "caught() { local m; m=$(awk '/^SigCgt:/ {print $2}' /proc/$pid/status 2>/dev/null);"
    " [ -n \"$m\" ] && (( (0x$m >> 1) & (0x$m >> 14) & 1 )); }; "
    "for _ in $(seq 1000); do caught && break; sleep 0.01; done; "
    "caught || kill -KILL $pid; ";

// A signal ends a headless run as closing the window ends a windowed one: at a
// frame boundary, with the summary printed and status 0. Without --frames the
// run would go on for ever.
TEST(RunEndTest, SigtermAndSigintEndAHeadlessRunWithItsSummary) {
  for (const char* signal : {"TERM", "INT"}) {
    ScratchDir data("signal");
    const GameBinary::Result r =
        Shell("\"$TORVEL\" --headless --scene 4 --level 0 --autoplay --summary --data-dir " + Dir(data) +
              " & pid=$!; " + kUntilCaught + "kill -" + signal + " $pid; wait $pid");
    EXPECT_EQ(r.status, 0) << signal << ": " << r.err;
    EXPECT_NE(r.out.find("\"frames\":"), std::string::npos) << signal;
  }
}

// A screenshot that a full disk (here a file-size limit) cut short is no success.
TEST(RunEndTest, AScreenshotThatCannotBeWrittenExitsOneNamingTheFile) {
  ScratchDir data("fsize");
  const std::string shot = data.path().string() + "/shot.png";
  const GameBinary::Result r =
      Shell("trap '' XFSZ; ulimit -f 8; \"$TORVEL\" --headless --scene engine-demo --frames 3 --screenshot '" + shot +
            "' --data-dir " + Dir(data) + "/data");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
}

TEST(RunEndTest, ASummaryThatStandardOutputDoesNotTakeExitsOne) {
  ScratchDir data("full");
  const GameBinary::Result r =
      Shell("\"$TORVEL\" --headless --scene 4 --frames 2 --summary --data-dir " + Dir(data) + " > /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

// Without --level the run goes on from the level the save holds; --level still wins.
TEST(RunEndTest, WithoutLevelTheRunStartsAtTheStoredLevel) {
  ScratchDir data("level");
  ASSERT_TRUE(PlayerPrefs::Open(data.path() / "settings.db"));
  PlayerPrefs::SetInt(PrefKeys::currentLevel, 7);
  PlayerPrefs::Close();
  const std::string run = "\"$TORVEL\" --headless --frames 2 --summary --data-dir " + Dir(data);
  EXPECT_NE(Shell(run + " --scene 4").out.find("\"level\":7"), std::string::npos);
  EXPECT_NE(Shell(run + " --scene 0").out.find("\"level\":7"), std::string::npos) << "whichever scene it starts in";
  EXPECT_NE(Shell(run + " --scene 4 --level 2").out.find("\"level\":2"), std::string::npos);
}
}  // namespace

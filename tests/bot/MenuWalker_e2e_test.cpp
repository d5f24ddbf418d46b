#include <gtest/gtest.h>

#include <string>

#include "support/GameBinary.h"

namespace {
// The real binary from the start-up scene: the bot presses through the menus, plays a level and the summary
// names the scenes it loaded, the menus first and the game scene last.
TEST(MenuWalkerE2eTest, AnAutoplayRunFromSceneZeroGoesThroughTheMenusAndEndsALevel) {
  ScratchDir data("walk");
  const GameBinary::Result r = GameBinary::Run(
      "--headless --scene 0 --autoplay --until end --summary --frames 20000 --data-dir " + data.path().string());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"scenes\":[0,1,2,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(",4]}"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"result\":\"none\""), std::string::npos) << r.out;
}
}  // namespace

#include "bot/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using Arc = AutoPlayer::Arc;

// The ball's half-width at the ball path, about 6.5 degrees in the game scene.
constexpr float kHalf = 6.5f;
// Where the bot puts the ball's centre from a piece edge: its half-width, the edge margin and the comfort room.
constexpr float kRoom = kHalf + 2.5f + 4;

float Wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  return (a < 0 ? a + 360.0f : a) - 180.0f;
}

// A ring of twelve 30-degree slots from a pattern ('.' piece, 'X' hazard, '_' gap), slot 0 centred on 0 degrees.
std::vector<Arc> Ring(const std::string& pattern) {
  std::vector<Arc> arcs;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '_') continue;
    float from = static_cast<float>(i) * 30.0f - 14.7f;
    if (from < 0) from += 360;
    arcs.push_back({from, from + 29.4f, pattern[i] == 'X'});
  }
  return arcs;
}

TEST(AutoPlayerTest, MapMeasuresDistanceToTheNearestPieceAcrossTheWrap) {
  // One piece from 350 to 10 degrees: 20 degrees from it at 30 and at 330, 0 inside.
  const AutoPlayer::RingMap map = AutoPlayer::MapOf({{350, 370, true}}, false);
  auto at = [&](float deg) { return static_cast<std::size_t>(deg / AutoPlayer::kBinDegrees); };
  EXPECT_EQ(map.toSolid[at(0)], 0);
  EXPECT_EQ(map.toSolid[at(355)], 0);
  EXPECT_NEAR(map.toSolid[at(30)], 20, 1);
  EXPECT_NEAR(map.toSolid[at(330)], 20, 1);
  EXPECT_NEAR(map.toHazard[at(180)], 170, 1);
  EXPECT_FALSE(map.finish);
}

TEST(AutoPlayerTest, TargetsTheCheapestSafeDirection) {
  struct Case {
    const char* what;
    std::string next;
    std::string after;  // empty: no layer after
    float ball;
    float expect;  // ball direction to aim for (degrees)
    float tolerance;
  } cases[] = {
      // The ball aims kRoom inside the edge of the piece next to the opening.
      {"gap ahead", ".._.........", "", 0, 44.7f + kRoom, 1},
      {"gap across the wrap", "_...........", "", 300, 344.7f + kRoom, 1},
      {"gap ahead across the wrap", "._..........", "", 350, 14.7f + kRoom, 1},
      // Over a gap with room to spare already: no turn.
      {"already over a gap", "___.........", "", 30, 30, 0.5f},
      // Plain pieces right here lose to a gap half the ring away (either way round).
      {"gap beats near piece", "......_.....", "", 0, 180, 3},
      // No gap: the plain piece between hazards, well clear of both.
      {"plain piece between hazards", "XX.XXXXXXXXX", "", 30, 45.3f + kRoom, 1},
      // Of two gaps as far away, the one open in the layer after wins.
      {"layer after decides", "..._..._....", "_______..___", 150, 105.3f - kRoom, 1},
      {"layer after decides, other side", "..._..._....", "......._....", 150, 194.7f + kRoom, 1},
      // A longer turn now wins when it saves a longer one before the layer after.
      {"turn to the layer after counts", "._........_.", ".........._.", 0, 315.3f - kRoom, 1},
  };
  for (const Case& c : cases) {
    const AutoPlayer::RingMap next = AutoPlayer::MapOf(Ring(c.next), false);
    const AutoPlayer::RingMap after = AutoPlayer::MapOf(Ring(c.after), false);
    float target = -1;
    ASSERT_TRUE(AutoPlayer::PickTarget(next, c.after.empty() ? nullptr : &after, c.ball, kHalf, target)) << c.what;
    EXPECT_NEAR(Wrap180(target - c.expect), 0, c.tolerance) << c.what << ": aimed at " << target;
  }
}

TEST(AutoPlayerTest, NeverAimsAtAHazardOrAGapTooNarrowForTheBall) {
  float target = -1;
  EXPECT_FALSE(AutoPlayer::PickTarget(AutoPlayer::MapOf(Ring("XXXXXXXXXXXX"), false), nullptr, 0, kHalf, target));

  // A 10-degree opening between hazards is no gap for a 13-degree ball, and no piece to land on.
  const AutoPlayer::RingMap slit = AutoPlayer::MapOf({{5, 355, true}}, false);
  EXPECT_FALSE(AutoPlayer::PickTarget(slit, nullptr, 0, kHalf, target));

  // Beside a plain piece the same slit is no way down either: the ball lands on the piece, as near as the hazard
  // allows.
  const AutoPlayer::RingMap plain = AutoPlayer::MapOf({{5, 180, true}, {180, 355, false}}, false);
  ASSERT_TRUE(AutoPlayer::PickTarget(plain, nullptr, 0, kHalf, target));
  EXPECT_NEAR(target, 360 + 5 - kRoom, 1);
}

TEST(AutoPlayerTest, AHazardHuntTurnsTheShortWayOntoTheNearestHazard) {
  float target = -1;
  // Hazards in slots 3 (90 degrees) and 10 (300): from 0 the one at 300 is 60 degrees away, the other 90.
  const AutoPlayer::RingMap ring = AutoPlayer::MapOf(Ring("...X......X."), false);
  ASSERT_TRUE(AutoPlayer::PickHazard(ring, 0, target));
  EXPECT_NEAR(Wrap180(target - 300), 0, 15);
  EXPECT_GT(Wrap180(target - 0), -61);
  // Nothing to hit on a plain ring or the finish.
  EXPECT_FALSE(AutoPlayer::PickHazard(AutoPlayer::MapOf(Ring("...._____..."), false), 0, target));
  EXPECT_FALSE(AutoPlayer::PickHazard(AutoPlayer::MapOf(Ring("XXXXXXXXXXXX"), true), 0, target));
}

TEST(AutoPlayerTest, FinishLayerNeedsNoTurn) {
  float target = -1;
  const AutoPlayer::RingMap finish = AutoPlayer::MapOf(Ring("............"), true);
  ASSERT_TRUE(AutoPlayer::PickTarget(finish, nullptr, 123, kHalf, target));
  EXPECT_FLOAT_EQ(target, 123);
}
}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "play/mc.h"
#include "scenes/BallContent.h"
#include "scenes/ColumnSegment.h"
#include "scenes/TowerContent.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

// What a player sees of the tower when a level starts, before any drag. A
// tower entry "shows a gap on the camera side" when the picture the real game
// camera takes holds an opening of the entry's ring that the ball fits
// through: a stretch of the ball's path, at least one ball wide, where no
// piece of the ring lies under the ball's whole width, every point of it
// nearer the camera than the tower's axis (so in front of the column, not a
// notch in the far rim), inside the picture, and hidden neither by the column
// nor by a ring above. That is what a turn of the tower can bring under the
// ball at a glance; a gap behind the axis is one the player has to hunt for.
namespace {
constexpr float kBallRadius = 0.5f * BallContent::kBallScale;
constexpr float kPath = TowerContent::kBallPathRadius;

glm::vec3 OnPath(float degrees, float radius, float y) {
  const float a = glm::radians(degrees);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// One tower entry's colliding pieces seen from above: their triangles in world space, flattened onto the ground.
struct Ring {
  float y = 0;
  std::vector<std::array<glm::vec2, 3>> triangles;

  explicit Ring(const GameObject& entry) : y(entry.transform()->position().y) {
    for (Transform* t : entry.transform()->children()) {
      const auto* filter = t->gameObject()->GetComponent<MeshFilter>();
      if (!t->gameObject()->activeSelf() || !t->gameObject()->GetComponent<MeshCollider>() || !filter) continue;
      const Mesh& mesh = *filter->sharedMesh();
      const std::vector<int> index = mesh.triangles();
      for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
        std::array<glm::vec2, 3> flat;
        for (int k = 0; k < 3; ++k) {
          const glm::vec3 w = t->TransformPoint(mesh.vertices()[index[i + k]]);
          flat[k] = {w.x, w.z};
        }
        triangles.push_back(flat);
      }
    }
  }

  // A piece lies under (or over) the point of the ground plane.
  bool Covers(glm::vec2 p) const {
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
      return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (const auto& t : triangles) {
      const float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
      const bool anyNegative = d0 < 0 || d1 < 0 || d2<0, anyPositive = d0> 0 || d1 > 0 || d2 > 0;
      if (!(anyNegative && anyPositive)) return true;
    }
    return false;
  }

  // No piece under any part of a ball at that angle of its path.
  bool OpenFor(float degrees) const {
    const float halfWidth = glm::degrees(kBallRadius / kPath);
    for (const float a : {degrees - halfWidth, degrees, degrees + halfWidth})
      for (const float r : {kPath - kBallRadius, kPath, kPath + kBallRadius}) {
        const glm::vec3 p = OnPath(a, r, y);
        if (Covers({p.x, p.z})) return false;
      }
    return true;
  }
};

// Whether the line from the camera to a point passes through the column.
bool BehindColumn(glm::vec3 eye, glm::vec3 p) {
  const glm::vec2 a{eye.x, eye.z}, d = glm::vec2{p.x, p.z} - a;
  const float t = std::clamp(-glm::dot(a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
  return glm::length(a + t * d) < ColumnSegment::kRadius;
}

// Whether a ring above hides the point: the line of sight crosses that ring's top or bottom over one of its pieces.
bool HiddenByRingAbove(glm::vec3 eye, glm::vec3 p, const std::vector<Ring>& above) {
  for (const Ring& ring : above)
    for (const float face : {ring.y + TowerContent::kPieceHeight / 2, ring.y - TowerContent::kPieceHeight / 2}) {
      if ((eye.y - face) * (p.y - face) >= 0) continue;
      const glm::vec3 x = eye + (p - eye) * ((face - eye.y) / (p.y - eye.y));
      if (ring.Covers({x.x, x.z})) return true;
    }
  return false;
}

// The longest run of whole degrees, going round the ring, where the ring is open for the ball and that
// opening is in plain view on the camera's side.
int WidestShownOpening(const Camera& camera, const Ring& ring, const std::vector<Ring>& above) {
  const glm::vec3 eye = camera.transform()->position();
  const float axisDepth = camera.WorldToViewportPoint({0, ring.y, 0}).z;
  std::array<bool, 360> shown{};
  for (int d = 0; d < 360; ++d) {
    // What shows through an opening is the open top face of the ring.
    const glm::vec3 p = OnPath(static_cast<float>(d), kPath, ring.y + TowerContent::kPieceHeight / 2);
    const glm::vec3 v = camera.WorldToViewportPoint(p);
    shown[d] = ring.OpenFor(static_cast<float>(d)) && v.z < axisDepth && v.z > camera.nearClipPlane() && v.x >= 0 &&
               v.x <= 1 && v.y >= 0 && v.y <= 1 && !BehindColumn(eye, p) && !HiddenByRingAbove(eye, p, above);
  }
  int widest = 0;
  for (int start = 0; start < 360; ++start) {
    int run = 0;
    while (run < 360 && shown[(start + run) % 360]) ++run;
    widest = std::max(widest, run);
  }
  return widest;
}

// One ball width of the path, in whole degrees counted inclusively.
int BallWidthDegrees() { return static_cast<int>(std::ceil(glm::degrees(2 * kBallRadius / kPath))) + 1; }

struct Stage {
  int level;
  int hell;  // 0 for a normal level, else the hell stage
};

class OpeningGapSceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Screen::Reset();
    GameSceneHarness::Reset();
  }

  // The game scene as a player starts it: the menu, then the play button's action; no drag.
  static void StartStage(const Stage& s) {
    GameSceneHarness::Prepare(s.level, static_cast<std::uint32_t>(s.level * 31 + s.hell + 1));
    Base::GameMode = s.hell;
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(3);
    UI::Instance()->GamePlay();
    GameSceneHarness::Frames(1);
  }

  // The first platform and the level's first layer show their gaps at both phone shapes; the first platform
  // has a piece under the waiting ball. The first layer's template name is returned.
  static std::string ExpectOpeningShown(const Stage& s) {
    SCOPED_TRACE(s.hell ? "hell stage " + std::to_string(s.hell) : "level " + std::to_string(s.level));
    StartStage(s);
    Base* base = Base::Instance();
    EXPECT_EQ(mc::stat, mc::PLAYING);
    if (!base || base->platforms.size() < 3 || !base->platforms[0] || !base->platforms[1]) {
      ADD_FAILURE() << "no tower was built";
      return "";
    }
    EXPECT_EQ(base->currentAngle, 0) << "the level starts unturned";
    const Ring first(*base->platforms[0]), layer(*base->platforms[1]);

    const glm::vec3 ball = mc::Instance()->transform()->position();
    EXPECT_TRUE(first.Covers({ball.x, ball.z}) && first.Covers({ball.x + kBallRadius, ball.z}) &&
                first.Covers({ball.x - kBallRadius, ball.z}))
        << "the ball waits over the first platform's gap";

    const Camera& camera = *Camera::main();
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 2400}}) {
      Screen::SetSize(w, h, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
      EXPECT_GE(WidestShownOpening(camera, first, {}), BallWidthDegrees()) << "first platform at " << w << "x" << h;
      EXPECT_GE(WidestShownOpening(camera, layer, {first}), BallWidthDegrees())
          << base->platforms[1]->name() << " at " << w << "x" << h;
    }
    Screen::Reset();
    const std::string name = base->platforms[1]->name();
    GameSceneHarness::Reset();
    return name;
  }
};

// The check itself, on a template whose only opening is slots 6 and 7 ("......__....") put where the first
// layer is: turned half round, its gap is behind the column and shows nothing; unturned it shows the whole
// opening; a closed ring just above it hides that opening in the line of sight.
TEST_F(OpeningGapSceneTest, AGapBehindTheColumnOrUnderARingAboveIsNotShown) {
  StartStage({0, 0});
  Base& base = *Base::Instance();
  const Camera& camera = *Camera::main();
  const float y = base.platforms[1]->transform()->position().y;
  GameObject* probe = Instantiate(base.begin[1].get(), base.transform());
  probe->transform()->SetLocalPosition({0, y, 0});
  probe->transform()->SetLocalEulerAngles({0, 180, 0});
  EXPECT_EQ(WidestShownOpening(camera, Ring(*probe), {}), 0);

  probe->transform()->SetLocalEulerAngles({0, 0, 0});
  // The pieces beside the gap end 0.3 degrees short of slots 5 and 8 (150 + 14.7, 240 - 14.7); the ball,
  // 6.5 degrees to either side of its centre, fits from 172 to 218 degrees: 47 whole degrees.
  const int shown = WidestShownOpening(camera, Ring(*probe), {});
  EXPECT_GE(shown, 46);
  EXPECT_LE(shown, 48);

  // The first platform, turned so its own gap is at the back, two units above.
  GameObject* lid = Instantiate(base.firstPlatform.get(), base.transform());
  lid->transform()->SetLocalPosition({0, y + 2, 0});
  lid->transform()->SetLocalEulerAngles({0, 180, 0});
  // At most a sliver through a seam between its pieces.
  EXPECT_LE(WidestShownOpening(camera, Ring(*probe), {Ring(*lid)}), 2);
}

// The 300 levels in three runs of a hundred, which the test runner can spread over its workers.
class OpeningGapLevelsSceneTest : public OpeningGapSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningGapLevelsSceneTest, EveryLevelOpensWithAGapInViewOnTheCameraSide) {
  std::set<std::string> firstLayers;
  for (int level = GetParam(); level < GetParam() + 100; ++level) firstLayers.insert(ExpectOpeningShown({level, 0}));
  // Generated levels open on a random template of the first tier: the run must have met every one.
  const auto& tier = TowerContent::TierTemplates(1);
  EXPECT_EQ(firstLayers, std::set<std::string>(tier.begin(), tier.end()));
}

INSTANTIATE_TEST_SUITE_P(FromLevel, OpeningGapLevelsSceneTest, ::testing::Values(0, 100, 200));

TEST_F(OpeningGapSceneTest, EveryHellStageOpensWithAGapInViewOnTheCameraSide) {
  GameSceneHarness::Prepare(0, 1);
  const int stages = Config::Instance().helldata().length;
  GameSceneHarness::Reset();
  ASSERT_GE(stages, 1);
  for (int stage = 1; stage <= stages; ++stage) ExpectOpeningShown({0, stage});
}

// The ball waits on the first platform in the menu and keeps bouncing on it once play starts; a short slow
// drag to the right brings the gap under it.
TEST_F(OpeningGapSceneTest, TheBallStaysOnTheFirstPlatformUntilAShortDragRightBringsTheGapUnderIt) {
  GameSceneHarness::Prepare(0, 1);
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(180);
  EXPECT_GT(mc::Instance()->transform()->position().y, 0) << "the waiting ball fell through the first platform";
  UI::Instance()->GamePlay();
  GameSceneHarness::Frames(180);
  EXPECT_GT(mc::Instance()->transform()->position().y, 0) << "the ball fell through the first platform unturned";
  EXPECT_EQ(Base::Instance()->currentAngle, 0);

  // A twelfth of the screen width is 30 degrees; 2 pixels a frame stays below the flick threshold, so no spin.
  ScriptedInput::Drag(300, 640, 360, 640, 30);
  GameSceneHarness::Frames(32);
  EXPECT_NEAR(Base::Instance()->currentAngle, -30, 0.5f);
  GameSceneHarness::Frames(120);
  EXPECT_LT(mc::Instance()->transform()->position().y, -1) << "the ball is still above the first platform";
  EXPECT_EQ(mc::stat, mc::PLAYING);
}
}  // namespace

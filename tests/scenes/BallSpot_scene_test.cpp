#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "play/mc.h"
#include "scenes/BallSpot.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// The ball's shadow in the real game scene: on the surface under the ball, never in the air.
class BallSpotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(4, 9);
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    GameObject* go = GameObject::Find("spot");
    ASSERT_NE(go, nullptr);
    spot = go->GetComponent<BallSpot>();
    ASSERT_TRUE(spot && spot->disc && spot->ball);
    ball = spot->ball->transform();
  }
  void TearDown() override { GameSceneHarness::Reset(); }

  struct Sample {
    float height, size, alpha;
  };
  // The shadow as it stands: on the ball's line, never above the ball's underside (which sinks up to
  // about 0.17 into a piece in the frame a fast fall lands), and how high the ball is above it.
  Sample Take() const {
    const glm::vec3 b = ball->position(), d = spot->disc->transform()->position();
    EXPECT_NEAR(d.x, b.x, 1e-3f);
    EXPECT_NEAR(d.z, b.z, 1e-3f);
    EXPECT_LT(d.y, b.y - spot->ballRadius + 0.25f) << "the shadow is above the ball's underside";
    return {b.y - spot->ballRadius - d.y, spot->disc->transform()->localScale().x,
            spot->disc->sharedMaterial()->color().a};
  }
  // The samples with the ball lowest and highest.
  static std::pair<Sample, Sample> Extremes(const std::vector<Sample>& samples) {
    Sample low = samples.front(), high = samples.front();
    for (const Sample& s : samples) {
      if (s.height < low.height) low = s;
      if (s.height > high.height) high = s;
    }
    return {low, high};
  }

  BallSpot* spot = nullptr;
  Transform* ball = nullptr;
};

// Waiting, the ball bounces on the first platform: the shadow lies still on
// it, darkest and widest when the ball touches down, smaller and fainter at the top.
TEST_F(BallSpotTest, UnderTheWaitingBallItLiesOnTheFirstPlatform) {
  std::vector<Sample> samples;
  for (int f = 0; f < 90; ++f) {
    Frames(1);
    ASSERT_EQ(mc::stat, mc::WAITTING);
    ASSERT_TRUE(spot->disc->enabled()) << "frame " << f;
    samples.push_back(Take());
    // The first platform's top face is half a piece above its centre.
    EXPECT_NEAR(spot->disc->transform()->position().y, 0.53f, 0.01f);
  }
  const auto [low, high] = Extremes(samples);
  ASSERT_LT(low.height, 0.3f) << "the ball never came down";
  ASSERT_GT(high.height, 5) << "the ball never rose";
  EXPECT_NEAR(low.alpha, spot->opacity, 0.02f);
  EXPECT_NEAR(low.size, spot->size, 0.1f);
  EXPECT_LT(high.size, low.size * 0.9f);
  EXPECT_LT(high.alpha, low.alpha * 0.8f);
  EXPECT_GT(high.alpha, 0.1f) << "still there at the top of a bounce";
}

// Broken pieces lose their colliders and the ball drops through them: no shadow lies on them.
TEST_F(BallSpotTest, NothingToLandOnLeavesNoShadow) {
  for (Transform* child : Base::Instance()->platforms[0]->transform()->children())
    if (auto* collider = child->gameObject()->GetComponent<MeshCollider>()) collider->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(spot->disc->enabled());
}

// In play the shadow stays on the ball's line, under it, and shrinks and fades as the ball rises.
TEST_F(BallSpotTest, ItFollowsTheBallInPlayAndFadesWithHeight) {
  UI::Instance()->GamePlay();
  std::vector<Sample> samples;
  for (int f = 0; f < 150 && mc::stat == mc::PLAYING; ++f) {
    Frames(1);
    if (spot->disc->enabled()) samples.push_back(Take());
  }
  ASSERT_GT(samples.size(), 20u);
  const auto [low, high] = Extremes(samples);
  ASSERT_GT(high.height, low.height + 5) << "the ball never rose";
  EXPECT_LT(high.size, low.size);
  EXPECT_LT(high.alpha, low.alpha);
}
}  // namespace

namespace {
// The search keeps each piece's pose in its layer between frames: a piece that moves in its layer
// must take the shadow with it at once, and a tower turned under the ball must bring the next piece.
TEST_F(BallSpotTest, APieceMovedInItsLayerOrTurnedUnderTheBallCarriesTheShadow) {
  for (int f = 0; f < 120 && ball->position().y < 3; ++f) Frames(1);
  ASSERT_GT(ball->position().y, 3) << "the ball never rose";
  ASSERT_TRUE(spot->disc->enabled());
  const float before = spot->disc->transform()->position().y;
  Transform* layer = Base::Instance()->platforms[0]->transform();
  for (Transform* piece : layer->children()) piece->SetLocalPosition(piece->localPosition() + glm::vec3(0, 0.4f, 0));
  const float lift = layer->TransformDirection({0, 0.4f, 0}).y;
  Frames(1);
  ASSERT_GT(ball->position().y, 1.5f);
  EXPECT_NEAR(spot->disc->transform()->position().y, before + lift, 0.01f);

  // Pieces with no collider under the ball but one beside it: turning the layer brings it under.
  std::vector<Transform*> pieces;
  for (Transform* piece : layer->children())
    if (piece->gameObject()->GetComponent<MeshCollider>()) pieces.push_back(piece);
  ASSERT_GT(pieces.size(), 2u);
  for (Transform* piece : pieces) piece->gameObject()->GetComponent<MeshCollider>()->SetEnabled(false);
  pieces.front()->gameObject()->GetComponent<MeshCollider>()->SetEnabled(true);
  bool shown = false, hidden = false;
  for (int turn = 0; turn < 72; ++turn) {
    layer->Rotate({0, 1, 0}, 5);
    spot->LateUpdate();
    (spot->disc->enabled() ? shown : hidden) = true;
  }
  EXPECT_TRUE(shown) << "the one solid piece never came under the ball in a whole turn";
  EXPECT_TRUE(hidden) << "the gaps never came under the ball";
}
}  // namespace

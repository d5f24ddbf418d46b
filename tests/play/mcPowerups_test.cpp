/*
 * Drives the ball's boosts, flashes, skin and scene effects and flying reward icons by calling its
 * methods directly on a small tower, then stepping the engine in fixed frames. Every test starts
 * with BuildScene, since the helpers reach the layers it creates; BuildScene(n) gives n + 2
 * entries, so a call with 2 yields entries 0 to 3 with the finish last. Timed effects advance only
 * through Engine::Tick, which is why the frame counts carry the timing rules. Results are read
 * back from the shared score, the ball's fields, the child counts of layers and the stored use
 * counters.
 */
#include "McFixture.h"
#include "platform/ui/Image.h"
#include "play/PicMoveByCruve.h"
#include "ui/UI.h"

namespace {
class McPowerupsTest : public McFixture {
 protected:
  // Counts the opened layers between the first and last entries, taking a layer without children
  // as broken. Writing the bound as i + 1 < size() keeps the unsigned arithmetic from wrapping on
  // an empty list.
  int Broken() const {
    int n = 0;
    for (std::size_t i = 1; i + 1 < base->platforms.size(); ++i)
      n += Layer(static_cast<int>(i))->transform()->childCount() == 0;
    return n;
  }
  // A pickup object on a layer whose child carries the trigger box with the tag.
  BoxCollider* AddPickup(int layer, const char* objectTag, const char* triggerTag) {
    // The pickup becomes a child of the layer, so the layer counts as broken only once the pickup
    // has left it too.
    GameObject* pickup = GameObject::Create("pickup", Layer(layer)->transform());
    pickup->SetTag(objectTag);
    GameObject* trigger = GameObject::Create("trigger", pickup->transform());
    trigger->SetTag(triggerTag);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    return box;
  }
};

// The combo starts at 1 and rises before each smash scores, so five smashes add 2 + 3 + 4 + 5 + 6
// = 20 and leave scoreInRow at 6. The ball starts over layer 1 and ends over layer 6.
TEST_F(McPowerupsTest, BoostAtLevelOneSmashesFiveLayersAndScoresTwenty) {
  BuildScene(8);
  ball_->currentPlayformId = 1;
  ball_->scoreInRow = 1;
  ball_->Boost();
  EXPECT_TRUE(ball_->isInBoost);
  EXPECT_EQ(mc::score, 2) << "the first smash runs at once with the raised combo";
  for (int i = 0; i < 37; ++i) Engine::Tick(kFrame);  // just past 0.6 s of real time
  EXPECT_EQ(mc::score, 2 + 3 + 4 + 5 + 6);
  EXPECT_TRUE(ball_->isInBoost) << "the boost ends after the fifth wait";
  // These bring the total to 47 frames, about 0.78 s. That covers the wait after the last smash,
  // which must end the boost without scoring again.
  for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(ball_->scoreInRow, 6);
  EXPECT_EQ(Broken(), 5);
  EXPECT_EQ(ball_->currentPlayformId, 6);
  EXPECT_FALSE(ball_->isInBoost);
  EXPECT_FALSE(ball_->setUpvelocity) << "the boost does not bounce the ball";
  EXPECT_EQ(PlayerPrefs::GetInt("BoostCount"), 1);
}

// Only layers 1 and 2 can break here, yet the total is still 20: the remaining smashes score at
// the finish without opening it or moving currentPlayformId past 3.
TEST_F(McPowerupsTest, BoostReachingTheFinishStillScoresButNeverBreaksIt) {
  BuildScene(2);  // entries 0..3, finish at 3
  ball_->currentPlayformId = 1;
  ball_->Boost();
  for (int i = 0; i < 40; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(mc::score, 20);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  EXPECT_TRUE(Layer(3)->activeSelf());
  EXPECT_EQ(Layer(3)->transform()->childCount(), 1);
}

// Opening the layer and scoring it are separate steps: Flash empties layer 1 but leaves
// currentPlayformId at 1. The flash drag then has to survive the frame step, which otherwise sets
// the drag from progress, until a contact with layer 2 ends the flash early.
TEST_F(McPowerupsTest, FlashOpensTheLayerSlowsTheFallAndEndsOnTheNextLanding) {
  BuildScene(4);
  ball_->currentPlayformId = 1;
  ball_->Flash();
  EXPECT_EQ(Layer(1)->transform()->childCount(), 0) << "the layer under the ball opens";
  EXPECT_EQ(ball_->currentPlayformId, 1) << "the pass step scores it later";
  EXPECT_FLOAT_EQ(ball_->flashTime, 3.6f);
  EXPECT_FLOAT_EQ(body->drag(), 6.2f);
  EXPECT_TRUE(ball_->psFlash->activeSelf());
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(body->drag(), 6.2f) << "the frame step leaves the flash damping alone";
  Touch(Piece(2, 0));
  EXPECT_EQ(ball_->flashTime, 0);
  // One of five steps down a tower of six entries: 0.5 + (1.5 - 0.5) * 1 / 5.
  EXPECT_FLOAT_EQ(body->drag(), 0.7f);
  EXPECT_FALSE(ball_->psFlash->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("FlashCount"), 1);
}

TEST_F(McPowerupsTest, FlashRunningOutRestoresTheProgressDamping) {
  BuildScene(4);
  ball_->Flash();
  int frames = 0;
  // The cap of 300 frames ends the loop if flashTime never runs down; the expected count is 3.6 *
  // 60 = 216, with one frame of slack for rounding in the repeated subtraction.
  while (ball_->flashTime > 0 && frames < 300) {
    Engine::Tick(kFrame);
    ++frames;
    // Checked again after the tick because the frame that uses up the flash already restores the
    // progress drag, so 6.2 holds only while time remains.
    if (ball_->flashTime > 0) {
      ASSERT_FLOAT_EQ(body->drag(), 6.2f) << "frame " << frames;
    }
  }
  EXPECT_NEAR(frames, 216, 1) << "3.6 s of 1/60 s frames";
  // At the top of the tower the progress drag is the start drag, without the fall term in that frame.
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  Engine::Tick(kFrame);
  // From the next frame the fall term is back, and after 3.6 s without a contact it is 1.68: 0.5 - 1.68.
  EXPECT_FLOAT_EQ(body->drag(), -1.18f);
}

TEST_F(McPowerupsTest, FlashDuringABoostHidesTheFireTrailWhileSmashingGoesOn) {
  BuildScene(8);
  ball_->currentPlayformId = 1;
  ball_->Boost();
  Engine::Tick(kFrame);
  EXPECT_TRUE(Slot(kFireTrail)->activeSelf());
  ball_->Flash();
  Engine::Tick(kFrame);
  EXPECT_FALSE(Slot(kFireTrail)->activeSelf());
  // With the two earlier ticks this makes 42 frames, or 0.7 s, enough for the smash due at 0.6 s.
  // A score of 20 shows that hiding the trail did not stop the boost.
  for (int i = 0; i < 40; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(mc::score, 20);
}

// The twelve breakable layers leave room for a second boost to show: if smashing layer 1 collected
// its pickup again, more than five layers would open and BoostCount would pass 1.
TEST_F(McPowerupsTest, BoostPickupOnTheLayerUnderTheBallBoostsOnce) {
  BuildScene(12);
  ball_->currentPlayformId = 1;
  BoxCollider* trigger = AddPickup(1, "boost", "Boost");
  ball_->OnTriggerEnter(*trigger);
  for (int i = 0; i < 40; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(Broken(), 5) << "the smash of its own layer must not collect the boost again";
  EXPECT_EQ(mc::score, 20);
  EXPECT_EQ(PlayerPrefs::GetInt("BoostCount"), 1);
}

TEST_F(McPowerupsTest, SkinEffectsPlayOnlyForFilledSlots) {
  BuildScene(2);
  // With eight slots, index 8 is the first past the end and -1 lies before the start; both calls
  // must return without adding a child to wEffS.
  ball_->skinEffectList.resize(8);
  const std::size_t before = ball_->wEffS->transform()->children().size();
  ball_->OnPlaySkinEffect(8, false);
  ball_->OnPlaySkinEffect(-1, false);
  EXPECT_EQ(ball_->wEffS->transform()->children().size(), before);
  ball_->OnPlaySkinEffect(1, false);
  ASSERT_EQ(ball_->wEffS->transform()->children().size(), before + 1);
  Transform* copy = ball_->wEffS->transform()->children().back();
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  EXPECT_NEAR(glm::distance(copy->position(), ball->transform()->position()), 0, 1e-4f);
  // The flag picks the parent: true puts the copy under wEffM, false under wEffS as above.
  ball_->OnPlaySkinEffect(0, true);
  EXPECT_EQ(ball_->wEffM->transform()->childCount(), 1);
  EXPECT_NEAR(ball_->wEffM->transform()->GetChild(0)->localScale().x, 1.001f, 1e-6f);
}

TEST_F(McPowerupsTest, SceneEffectsFollowTheLevelType) {
  BuildScene(2);
  for (int i = 0; i < 2; ++i) {
    GameObject* front = GameObject::Create("front");
    ball_->frontScenceEffect.emplace_back(front);
    GameObject* tpl = GameObject::Create("end");
    // The template is inactive, so playing the end effect is seen as one more child under wEffS.
    tpl->SetActive(false);
    ball_->endScenceEffect.emplace_back(tpl);
  }
  // gametype indexes both lists: 1 shows the second front effect and hides the first, while 2 is
  // out of range, so it hides both and adds no end effect.
  Base::gametype = 1;
  ball_->playFrontScenceEffect();
  EXPECT_FALSE(ball_->frontScenceEffect[0]->activeSelf());
  EXPECT_TRUE(ball_->frontScenceEffect[1]->activeSelf());
  const std::size_t before = ball_->wEffS->transform()->children().size();
  ball_->playScenceEndEffect();
  EXPECT_EQ(ball_->wEffS->transform()->children().size(), before + 1);
  Base::gametype = 2;  // beyond both lists
  ball_->playFrontScenceEffect();
  ball_->playScenceEndEffect();
  EXPECT_FALSE(ball_->frontScenceEffect[1]->activeSelf());
  EXPECT_EQ(ball_->wEffS->transform()->children().size(), before + 1);
}

TEST_F(McPowerupsTest, RewardIconFliesToItsTargetAndTicketsOnlyWithTheHellBoxShown) {
  BuildScene(2);
  GameObject::Create("Canvas");
  GameObject* target = GameObject::Create("target");
  target->SetTag("ticketTargerpos");
  target->transform()->SetPosition({100, 50, 0});
  GameObject* spiritTarget = GameObject::Create("spiritTarget");
  spiritTarget->SetTag("spriteTargetPos");
  spiritTarget->transform()->SetPosition({-40, 80, 0});
  GameObject* icon = GameObject::Create("icon");
  icon->AddComponent<Image>();
  // A linear curve from 0 to 1 makes the icon's progress equal to its scaled time, so the position
  // after a given number of frames can be predicted.
  icon->AddComponent<PicMoveByCruve>()->m_picMoveCurve = AnimationCurve::Linear(0, 0, 1, 1);
  // The prefab has to be inactive, as icons() must find only the flying copies and is expected to
  // start at 0.
  icon->SetActive(false);
  ball_->m_PicMovePrefab = icon;
  UI* ui = GameObject::Create("UI")->AddComponent<UI>();
  ui->hellModeBox = GameObject::Create("hellModeBox");
  ui->hellModeBox->SetActive(false);

  auto icons = [] { return FindObjectsOfType<PicMoveByCruve>().size(); };
  ball_->picMove("ticket");
  ball_->picMove("coin");
  EXPECT_EQ(icons(), 0u);
  ball_->picMove("spirit");
  ASSERT_EQ(icons(), 1u);
  Ref<PicMoveByCruve> flight = FindObjectsOfType<PicMoveByCruve>()[0];
  // 52 frames are 52 / 60 = 0.867 s, and 0.867 * 1.15 = 0.997, so the icon is almost at its target
  // but not yet removed.
  for (int i = 0; i < 52; ++i) Engine::Tick(kFrame);  // t = 0.87 * 1.15 s ≈ 1
  ASSERT_TRUE(flight);
  EXPECT_NEAR(glm::distance(flight->transform()->position(), spiritTarget->transform()->position()), 0, 2.0f);
  // The total is now 72 frames, or 1.2 s, past the one-second life of the icon; the Ref then tests
  // false.
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  EXPECT_FALSE(flight) << "gone one second after it started";
  ui->hellModeBox->SetActive(true);
  // The same call that made no icon while hellModeBox was hidden now makes one. The spirit icon is
  // already gone, so the count of 1 is the ticket alone.
  ball_->picMove("ticket");
  EXPECT_EQ(icons(), 1u);
}
}  // namespace

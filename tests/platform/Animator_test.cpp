/*
 * Drives an Animator with three states: a looping default, a one-shot that names a next state, and
 * a one-shot that names none. Tests switch states with Play, advance frames of 1/60 s and read the
 * result through Info, which asks for layer 0. Events call operations by name on EventCounter,
 * which counts them or changes state from inside the callback. Normalized time is the measure
 * throughout: it counts state lengths, not seconds.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Counts the operations animation events reach.
class EventCounter : public ComponentOf<EventCounter> {
 public:
  EventCounter() {
    RegisterOperation("Hit", &EventCounter::Hit);
    RegisterOperation("GoDie", &EventCounter::GoDie);
  }
  void Hit() { ++hits; }
  // Changes the state while the Animator is still delivering events, which is the case the ending
  // of a pass has to cope with.
  void GoDie() { GetComponent<Animator>()->Play("die"); }
  int hits = 0;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("ball");
    counter = go->AddComponent<EventCounter>();
    anim = go->AddComponent<Animator>();
    // The state added first is the one the Animator starts in and returns to when enabled again.
    anim->AddState("stand", 1.0f, true);
    anim->AddState("dash", 0.5f, false, "stand");
    anim->AddState("die", 2.0f);
  }
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
  }
  AnimatorStateInfo Info() const { return anim->GetCurrentAnimatorStateInfo(0); }

  GameObject* go = nullptr;
  EventCounter* counter = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndSwitchesOnPlay) {
  EXPECT_TRUE(Info().IsName("stand"));
  anim->Play("die");
  const AnimatorStateInfo die = Info();
  EXPECT_TRUE(die.IsName("die"));
  EXPECT_TRUE(die.IsName("Base Layer.die"));
  EXPECT_FALSE(die.IsName("dash"));
  // The short hash covers the state's name alone and the full one its layer path as well; Play
  // accepts the full one just below.
  EXPECT_EQ(die.shortNameHash, Animator::StringToHash("die"));
  EXPECT_EQ(die.fullPathHash, Animator::StringToHash("Base Layer.die"));
  anim->Play(Animator::StringToHash("Base Layer.dash"));
  EXPECT_TRUE(Info().IsName("dash"));
}

TEST_F(AnimatorTest, NormalizedTimeFollowsLengthAndSpeedAndGrowsPastOne) {
  anim->Play("die");
  Frames(60);
  // One second of a two second state is 0.5. At speed 2 the next second counts double and adds
  // 1.0, giving 1.5.
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-3);
  anim->SetSpeed(2);
  Frames(60);
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-3);  // a one-shot with no next state stays on
  EXPECT_TRUE(Info().IsName("die"));
}

TEST_F(AnimatorTest, PlayKeepsACurrentStateUnlessATimeIsGiven) {
  anim->Play("die");
  Frames(30);
  anim->Play("die");
  EXPECT_NEAR(Info().normalizedTime, 0.25f, 1e-3);
  // An explicit time restarts even the state that is already current, while the plain Play above
  // left it at 30 frames, or 0.25.
  anim->Play("Base Layer.die", 0, 0);
  EXPECT_EQ(Info().normalizedTime, 0);
}

TEST_F(AnimatorTest, OneShotMovesOnToItsNextStateAndLoopsCount) {
  anim->Play("dash");
  // The state lasts 0.5 s, or 30 frames, so 29 frames stay inside it and two more are past its
  // end.
  Frames(29);
  EXPECT_TRUE(Info().IsName("dash"));
  Frames(2);
  EXPECT_TRUE(Info().IsName("stand"));
  Frames(90);
  // The whole part counts finished loops, so a looping state also passes 1 instead of wrapping
  // back to 0.
  EXPECT_GT(Info().normalizedTime, 1.2f);
  EXPECT_TRUE(Info().loop);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
  anim->Play("fly");
  anim->Play("stand", 3);
  EXPECT_TRUE(Info().IsName("stand"));
  EXPECT_TRUE(Log::Contains("no state fly"));
}

TEST_F(AnimatorTest, EventsCallTheOperationOncePerPass) {
  anim->AddEvent("die", 0.5f, "Hit");
  anim->AddEvent("stand", 0.0f, "Hit");
  anim->Play("die");
  // Four seconds are two lengths of this state, yet the event at 0.5 fires once, because a state
  // that does not loop passes it only once.
  Frames(240);
  EXPECT_EQ(counter->hits, 1);
  anim->Play("stand");  // looping: the start event fires at entry and once per loop
  // 2.5 loops of one second: the event at 0 fires on entry, at 1 s and at 2 s, which makes the
  // three extra hits.
  Frames(150);
  EXPECT_EQ(counter->hits, 1 + 3);
}

TEST_F(AnimatorTest, EventThatSwitchesStateEndsThePass) {
  anim->AddEvent("dash", 0.2f, "GoDie");
  // Same moment as the event above but added after it, so it comes second. By then the state has
  // changed and it must be dropped.
  anim->AddEvent("dash", 0.2f, "Hit");
  anim->Play("dash");
  // Ten frames are about 0.17 s, beyond the events at 0.2 of 0.5 s, which is 0.1 s.
  Frames(10);
  EXPECT_TRUE(Info().IsName("die"));
  EXPECT_EQ(counter->hits, 0);
}

TEST_F(AnimatorTest, StateClipPosesTheObjectAndEnableReturnsToDefault) {
  auto hop = std::make_shared<AnimationClip>("hop");
  hop->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
  // The clip is given no length of its own; the state's length of 1 s sets the pace, so 30 frames
  // reach y = 1.
  anim->AddState("hop", 1.0f, false, "", hop);
  anim->Play("hop");
  Frames(30);
  EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 0.01f);
  Frames(60);
  EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-4);  // holds the last pose
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_TRUE(Info().IsName("stand"));
}
}  // namespace

/*
 * Steps particle systems by hand with Simulate, or through engine ticks for play-on-awake, and
 * checks how many particles live, where they are and how they look. Make gives each test a
 * one-second lifetime and no steady emission, so the particles counted come from what the test
 * itself turns on. Settings are plain fields that are changed before Play or Emit.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {
class ParticleSystemTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
  ParticleSystem* Make(const char* name = "Fx", Transform* parent = nullptr) {
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 0;
    return ps;
  }
};
}  // namespace

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecondAndBurstsAtTheirTime) {
  ParticleSystem* ps = Make();
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 30;
  ps->emission.bursts = {{0.5f, 7}};
  ps->Play();
  // At 30 a second, 0.49 s gives about 14.7 particles, and the burst at 0.5 s is still ahead. The
  // next 0.02 s crosses it.
  ps->Simulate(0.49f);
  const int before = ps->particleCount();
  EXPECT_NEAR(before, 15, 1);
  ps->Simulate(0.02f);
  EXPECT_GE(ps->particleCount(), before + 7);
  ps->Simulate(0.49f);
  EXPECT_NEAR(ps->particleCount(), 30 + 7, 1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
  ParticleSystem* ps = Make();
  ps->main.maxParticles = 5;
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, OneShotEffectStopsEmittingAfterItsDurationAndEndsWhenTheLastParticleDies) {
  ParticleSystem* ps = Make();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->emission.rateOverTime = 20;
  ps->Play();
  // Emission ended at 0.5 s, but even the oldest particle is younger than its one-second life, so
  // the system is still playing without emitting.
  ps->Simulate(0.6f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  const int left = ps->particleCount();
  EXPECT_GT(left, 0);
  // At 1.6 s the last particle, born by 0.5 s, has passed its life, and that is what turns playing
  // into stopped.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingEffectFiresItsBurstEveryCycle) {
  ParticleSystem* ps = Make();
  ps->main.duration = 1;
  ps->main.startLifetime = 100;
  ps->emission.bursts = {{0, 3}};
  ps->Play();
  ps->Simulate(2.5f);
  // Cycles begin at 0, 1 and 2 s, so three bursts of 3 have fired. The long lifetime keeps them
  // all countable.
  EXPECT_EQ(ps->particleCount(), 9);
}

TEST_F(ParticleSystemTest, StopWithChildrenLetsParticlesFinishAndClearRemovesThem) {
  ParticleSystem* parent = Make("Parent");
  ParticleSystem* child = Make("Child", parent->transform());
  for (ParticleSystem* p : {parent, child}) p->emission.rateOverTime = 50;
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
  // Play and Stop on the parent reach the child, while each system is simulated by its own call
  // here.
  parent->Simulate(0.2f);
  child->Simulate(0.2f);
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  EXPECT_GT(child->particleCount(), 0);
  parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
  ParticleSystem* local = Make("Local");
  ParticleSystem* world = Make("World");
  world->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  for (ParticleSystem* p : {local, world}) {
    p->main.startSpeed = 0;
    p->shape.shapeType = ParticleSystem::ShapeType::Point;
    p->Emit(1);
    // The move comes after the emission: a local particle follows its emitter to x = 5, a
    // world-space one stays at 0.
    p->transform()->SetPosition({5, 0, 0});
  }
  EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 5, 1e-5f);
  EXPECT_NEAR(world->WorldPosition(world->particles()[0]).x, 0, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = Make();
  ps->main.startSpeed = 0;
  ps->main.gravityModifier = 1;
  ps->shape.shapeType = ParticleSystem::ShapeType::Point;
  ps->Emit(1);
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
  // Half a second of free fall covers about 9.81 * 0.25 / 2 = 1.23 units.
  EXPECT_LT(ps->particles()[0].position.y, -1.0f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesLife) {
  ParticleSystem* ps = Make();
  ps->main.startColor = Color(1, 0.5f, 0, 1);
  ps->colorOverLifetime.enabled = true;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.end = 0;
  ps->Emit(1);
  ps->Simulate(0.5f);
  const auto& p = ps->particles()[0];
  // Halfway through the one-second life the default fade has alpha at 0.5 and leaves green as it
  // was. Size shrinks from 1 towards the end value 0.
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 0.02f);
  EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-5f);
  EXPECT_NEAR(ps->CurrentSize(p), 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, EffectsNeverDrawFromTheGamesRandomSequence) {
  Random::InitState(42);
  const float expected = Random::value();
  // The same seed again: a single draw by the effect would shift the sequence and change the next
  // value.
  Random::InitState(42);
  ParticleSystem* ps = Make();
  ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
  ps->Emit(50);
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstFrameWithSettingsMadeAfterAdding) {
  ParticleSystem* ps = Make();
  // Cleared after the component was added, yet still in time, because the flag is read at the
  // first tick.
  ps->main.playOnAwake = false;
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(ps->isPlaying());
  ParticleSystem* auto_ = Make("Auto");
  auto_->emission.rateOverTime = 120;
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(auto_->isPlaying());
  Engine::Tick(1.0f / 60);
  EXPECT_GT(auto_->particleCount(), 0);
}

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

// The whole headless frame of the game scene (physics, every component,
// routines) while a scripted finger keeps swiping the tower, at level 1 and
// level 200, beside a bare Bullet step of the same live bodies.
namespace {
constexpr float kFrame = 1.0f / 60;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One attempt at a level in the real game scene; a new attempt replaces it when the ball fails or wins.
class GameRun {
 public:
  explicit GameRun(int level) : level_(level) { Begin(); }
  ~GameRun() { End(); }

  // One frame of play; starts a new attempt (not part of the frame) when the last one ended.
  void Frame() {
    if (ScriptedInput::idle()) {
      ++swipe_;
      ScriptedInput::Drag(200, 640, 200 + static_cast<float>(40 + swipe_ * 37 % 160), 640, 10 + swipe_ * 7 % 25);
    }
    Engine::Tick(kFrame);
  }
  bool ended() const { return mc::stat != mc::PLAYING; }
  void Restart() {
    End();
    Begin();
  }

 private:
  void Begin() {
    GameSceneHarness::Prepare(level_ - 1, 5 + static_cast<std::uint32_t>(restarts_++));
    PlayerPrefs::SetInt("soundsOn", 0);
    GameSceneHarness::Load();
    GameSceneHarness::Frames(3);
    UI::Instance()->GamePlay();
    for (int i = 0; i < 30; ++i) Frame();
  }
  void End() { GameSceneHarness::Reset(); }

  int level_;
  int swipe_ = 0;
  int restarts_ = 0;
};

// The bodies the game's physics keeps live near the ball (the pieces of the
// layers around it and the ball), rebuilt in bare Bullet and stepped with the
// tower turning as the game turns it.
class BarePhysics {
 public:
  BarePhysics() {
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, Physics::gravity().y, 0));
    mc* ball = mc::Instance();
    Base* base = Base::Instance();
    const int id = ball->currentPlayformId;
    for (int i = std::max(0, id - 1); i <= id + 1 && i < static_cast<int>(base->platforms.size()); ++i) {
      GameObject* layer = base->platforms[static_cast<std::size_t>(i)].get();
      if (!layer || !layer->activeInHierarchy()) continue;
      for (auto* collider : layer->GetComponentsInChildren<MeshCollider>()) {
        const MeshFilter* filter = collider->GetComponent<MeshFilter>();
        if (!collider->enabled() || !filter || !filter->sharedMesh()) continue;
        AddPiece(*filter->sharedMesh(), collider->transform()->localToWorldMatrix());
      }
    }
    const glm::vec3 at = ball->transform()->position();
    const float radius = 0.5f * ball->transform()->lossyScale().x;
    sphere_ = std::make_unique<btSphereShape>(radius);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sphere_.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    info.m_friction = 0;
    ball_ = std::make_unique<btRigidBody>(info);
    ball_->setLinearFactor(btVector3(0, 1, 0));
    ball_->setAngularFactor(btVector3(0, 0, 0));
    ball_->setCcdMotionThreshold(radius * 0.25f);
    ball_->setCcdSweptSphereRadius(radius * 0.9f);
    ball_->forceActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(ball_.get());
  }
  ~BarePhysics() {
    world_->removeRigidBody(ball_.get());
    for (Piece& p : pieces_) world_->removeRigidBody(p.body.get());
  }
  int bodies() const { return static_cast<int>(pieces_.size()) + 1; }

  void Step() {
    turn_ += 3.0f;
    const btQuaternion q(btVector3(0, 1, 0), glm::radians(turn_));
    for (Piece& p : pieces_) p.motion->setWorldTransform(btTransform(q) * p.pose);
    if (ball_->getLinearVelocity().y() < -40) ball_->setLinearVelocity(btVector3(0, 60, 0));
    world_->stepSimulation(kFrame, 0, kFrame);
  }

 private:
  struct Piece {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    btTransform pose;
  };

  void AddPiece(const Mesh& mesh, const glm::mat4& toWorld) {
    Piece& p = pieces_.emplace_back();
    // Baked into world space apart from the turn, as the game's shape carries the transform's scale.
    for (const glm::vec3& v : mesh.vertices()) p.vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1)));
    p.indices = mesh.triangles();
    p.array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(p.indices.size() / 3), p.indices.data(),
                                                           3 * sizeof(int), static_cast<int>(p.vertices.size()),
                                                           &p.vertices[0].x, sizeof(glm::vec3));
    p.shape = std::make_unique<btBvhTriangleMeshShape>(p.array.get(), true);
    p.pose = btTransform::getIdentity();
    p.motion = std::make_unique<btDefaultMotionState>(p.pose);
    btRigidBody::btRigidBodyConstructionInfo info(0, p.motion.get(), p.shape.get());
    p.body = std::make_unique<btRigidBody>(info);
    p.body->setCollisionFlags((p.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
    p.body->forceActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(p.body.get());
  }

  std::unique_ptr<btDefaultCollisionConfiguration> config_ = std::make_unique<btDefaultCollisionConfiguration>();
  std::unique_ptr<btCollisionDispatcher> dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  std::unique_ptr<btDbvtBroadphase> broadphase_ = std::make_unique<btDbvtBroadphase>();
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_ =
      std::make_unique<btSequentialImpulseConstraintSolver>();
  std::unique_ptr<btDiscreteDynamicsWorld> world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  std::unique_ptr<btSphereShape> sphere_;
  std::unique_ptr<btRigidBody> ball_;
  std::vector<Piece> pieces_;
  float turn_ = 0;
};

// Times frames of play, leaving out the rebuilds after an attempt ends; returns seconds per frame.
double TimeFrames(GameRun& run, int frames) {
  std::chrono::steady_clock::duration spent{};
  for (int i = 0; i < frames; ++i) {
    if (run.ended()) run.Restart();
    const auto t0 = std::chrono::steady_clock::now();
    run.Frame();
    spent += std::chrono::steady_clock::now() - t0;
  }
  return Seconds(spent) / frames;
}

double TimeBareSteps(BarePhysics& bare, int steps) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) bare.Step();
  return Seconds(std::chrono::steady_clock::now() - t0) / steps;
}

// The game frame at a level (L1 = the argument), with the bare step of the
// same live bodies measured in the same run: counters bare_us and vs_bare.
void BM_GameFrame(benchmark::State& state) {
  GameRun run(static_cast<int>(state.range(0)));
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (run.ended()) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
    run.Frame();
    ++frames;
  }
  // Measured after the timed loop, so the same run compares the two.
  if (run.ended()) run.Restart();
  const double game = TimeFrames(run, 600);
  BarePhysics bare;
  const double step = TimeBareSteps(bare, 600);
  state.counters["game_us"] = game * 1e6;
  state.counters["bare_us"] = step * 1e6;
  state.counters["vs_bare"] = game / step;
  state.counters["bare_bodies"] = bare.bodies();
  state.counters["live_bodies"] = PhysicsWorld::Current() ? PhysicsWorld::Current()->liveBodyCount() : 0;
  state.SetItemsProcessed(frames);
  state.counters["objects"] = static_cast<double>(World::objects().size());
  state.counters["components"] = static_cast<double>(World::componentCount());
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Level 200 against level 1 in one run, alternating blocks of frames so both see the same machine state.
void BM_GameFrameLevel200VsLevel1(benchmark::State& state) {
  double low = 0, high = 0;
  for (auto _ : state) {
    {
      GameRun run(1);
      low += TimeFrames(run, 600);
    }
    {
      GameRun run(200);
      high += TimeFrames(run, 600);
    }
  }
  state.counters["level1_us"] = low / static_cast<double>(state.iterations()) * 1e6;
  state.counters["level200_us"] = high / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = high / low;
}
BENCHMARK(BM_GameFrameLevel200VsLevel1)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "play/mc.h"
#include "support/BotRun.h"
#include "tower/Base.h"

// The whole headless frame of the game scene (physics, every component,
// routines) in real play: the built-in bot drops the ball through the tower,
// so layers break, pieces fly and effects play in the frames measured, at
// level 1 and level 200, beside a bare Bullet step of the same live bodies.
// The bot is a tool, not the game: its decision is timed apart (bot_us).
// Target: ≤ 25 µs a frame at level 1, level 200 ÷ level 1 ≤ 1.2.
namespace {
constexpr float kFrame = 1.0f / 60;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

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

// Plays frames, leaving out the rebuilds after an attempt ends; returns seconds per frame, bot excluded.
double TimeFrames(BotRun& run, int frames, double* botSeconds = nullptr) {
  const auto frameTime = run.frameTime;
  const auto botTime = run.botTime;
  const long before = run.frames;
  for (int i = 0; i < frames; ++i) {
    if (run.ended()) run.Restart();
    run.Frame();
  }
  const double n = static_cast<double>(run.frames - before);
  if (botSeconds) *botSeconds = Seconds(run.botTime - botTime) / n;
  return Seconds(run.frameTime - frameTime) / n;
}

double TimeBareSteps(BarePhysics& bare, int steps) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) bare.Step();
  return Seconds(std::chrono::steady_clock::now() - t0) / steps;
}

// The game frame at a level (L1 = the argument), its time per frame with the bot left out as the
// figure; counters: the bot's decision per frame (bot_us), layers broken per second of play, and the
// bare step of the same live bodies measured in the same run (bare_us, vs_bare).
void BM_GameFrame(benchmark::State& state) {
  BotRun run(static_cast<int>(state.range(0)));
  const int brokenBefore = run.broken();
  for (auto _ : state) {
    if (run.ended()) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
    const auto before = run.frameTime;
    run.Frame();
    state.SetIterationTime(Seconds(run.frameTime - before));
  }
  const double seconds = static_cast<double>(state.iterations()) * kFrame;
  state.counters["broken_per_s"] = (run.broken() - brokenBefore) / seconds;
  state.counters["bot_us"] = Seconds(run.botTime) / static_cast<double>(run.frames) * 1e6;
  // Measured after the timed loop, so the same run compares the two.
  if (run.ended()) run.Restart();
  const double game = TimeFrames(run, 600);
  BarePhysics bare;
  const double step = TimeBareSteps(bare, 600);
  state.counters["bare_us"] = step * 1e6;
  state.counters["vs_bare"] = game / step;
  state.counters["bare_bodies"] = bare.bodies();
  state.counters["live_bodies"] = PhysicsWorld::Current() ? PhysicsWorld::Current()->liveBodyCount() : 0;
  state.counters["objects"] = static_cast<double>(World::objects().size());
  state.counters["components"] = static_cast<double>(World::componentCount());
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

// Level 200 against level 1 in one run, alternating blocks of frames so both see the same machine
// state; the bot's decision per frame of each is reported apart.
void BM_GameFrameLevel200VsLevel1(benchmark::State& state) {
  double low = 0, high = 0, botLow = 0, botHigh = 0;
  for (auto _ : state) {
    double bot = 0;
    {
      BotRun run(1);
      low += TimeFrames(run, 600, &bot);
      botLow += bot;
    }
    {
      BotRun run(200);
      high += TimeFrames(run, 600, &bot);
      botHigh += bot;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["level1_us"] = low / n * 1e6;
  state.counters["level200_us"] = high / n * 1e6;
  state.counters["ratio"] = high / low;
  state.counters["bot_level1_us"] = botLow / n * 1e6;
  state.counters["bot_level200_us"] = botHigh / n * 1e6;
}
BENCHMARK(BM_GameFrameLevel200VsLevel1)->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// A tower as the game builds it: rings of 12 annular sectors of 30 degrees
// (inner radius 1.5, outer 4, 0.6 thick), one ring every 3 units, all under a
// root that turns 1 degree per step; a ball rests on the middle ring.
namespace {
constexpr float kStep = 1.0f / 60;
constexpr int kPiecesPerRing = 12;
constexpr float kSpacing = 3.0f;
constexpr float kInner = 1.5f, kOuter = 4.0f, kThickness = 0.6f;

struct SectorMesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

SectorMesh MakeSector() {
  SectorMesh m;
  const int steps = 4;
  const float h = kThickness / 2;
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i) / steps);
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    m.vertices.insert(m.vertices.end(), {dir * kInner + glm::vec3(0, h, 0), dir * kOuter + glm::vec3(0, h, 0),
                                         dir * kInner - glm::vec3(0, h, 0), dir * kOuter - glm::vec3(0, h, 0)});
  }
  for (int i = 0; i < steps; ++i) {
    const int a = 4 * i, b = 4 * (i + 1);
    const int quads[4][4] = {
        {a, b, b + 1, a + 1}, {a + 2, a + 3, b + 3, b + 2}, {a, a + 2, b + 2, b}, {a + 1, b + 1, b + 3, a + 3}};
    for (const auto& q : quads) m.indices.insert(m.indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
  const int e = 4 * steps;
  m.indices.insert(m.indices.end(), {0, 1, 3, 0, 3, 2, e, e + 2, e + 3, e, e + 3, e + 1});
  return m;
}

float RingY(int ring) { return -kSpacing * static_cast<float>(ring); }
// The ball sits on the middle ring, 15 degrees round, halfway across the ring.
glm::vec3 BallStart(int rings) {
  const float a = glm::radians(15.0f), r = 0.5f * (kInner + kOuter);
  return {r * std::sin(a), RingY(rings / 2) + kThickness / 2 + 0.5f, r * std::cos(a)};
}

// The engine's tower: every piece is a MeshCollider under its ring.
struct EngineTower {
  PhysicsWorld* world = nullptr;
  Transform* root = nullptr;

  explicit EngineTower(int rings) {
    Time::SetFixedDeltaTime(kStep);
    world = PhysicsWorld::Install();
    // Rings are copies of one template, as the level builder makes them, so
    // the pieces share one triangle tree.
    const SectorMesh mesh = MakeSector();
    World::PushCreationScene(World::kTemplateScene);
    GameObject* ringTemplate = GameObject::Create("ring");
    for (int p = 0; p < kPiecesPerRing; ++p) {
      GameObject* piece = GameObject::Create("piece", ringTemplate->transform());
      piece->transform()->SetLocalEulerAngles({0, 30.0f * static_cast<float>(p), 0});
      piece->AddComponent<MeshCollider>()->SetTriangles(mesh.vertices, mesh.indices);
    }
    World::PopCreationScene();
    GameObject* tower = GameObject::Create("tower");
    root = tower->transform();
    for (int r = 0; r < rings; ++r) Instantiate(ringTemplate, root)->transform()->SetLocalPosition({0, RingY(r), 0});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(BallStart(rings));
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionX |
                                                    RigidbodyConstraints::FreezePositionZ |
                                                    RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 60; ++i) Step();  // settle on the ring
  }
  ~EngineTower() { Engine::Shutdown(); }
  void Turn() { root->Rotate({0, 1, 0}, 1.0f); }
  void Step() {
    Turn();
    world->FixedStep(kStep);
  }
};

// The same tower in bare Bullet, hand-culled: only the rings next to the ball
// (the one it rests on and the one above) are in the world, moved through
// their motion states each step.
struct BareTower {
  std::unique_ptr<btDefaultCollisionConfiguration> config = std::make_unique<btDefaultCollisionConfiguration>();
  std::unique_ptr<btCollisionDispatcher> dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  std::unique_ptr<btDiscreteDynamicsWorld> world =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  SectorMesh mesh = MakeSector();
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> sector;
  std::unique_ptr<btSphereShape> sphere = std::make_unique<btSphereShape>(0.5f);
  struct Piece {
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    float y, angle;
  };
  std::vector<Piece> pieces;
  std::unique_ptr<btRigidBody> ball;
  float turn = 0;

  BareTower(int rings, int firstLive, int liveRings) {
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));
    array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(mesh.indices.size() / 3), mesh.indices.data(),
                                                         3 * sizeof(int), static_cast<int>(mesh.vertices.size()),
                                                         &mesh.vertices[0].x, sizeof(glm::vec3));
    sector = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    for (int r = firstLive; r < firstLive + liveRings && r < rings; ++r) {
      for (int p = 0; p < kPiecesPerRing; ++p) {
        Piece piece{nullptr, nullptr, RingY(r), 30.0f * static_cast<float>(p)};
        piece.motion = std::make_unique<btDefaultMotionState>(Pose(piece));
        btRigidBody::btRigidBodyConstructionInfo info(0, piece.motion.get(), sector.get());
        piece.body = std::make_unique<btRigidBody>(info);
        piece.body->setCollisionFlags((piece.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        piece.body->forceActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(piece.body.get());
        pieces.push_back(std::move(piece));
      }
    }
    const glm::vec3 at = BallStart(rings);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sphere.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    info.m_friction = 0;
    ball = std::make_unique<btRigidBody>(info);
    ball->setLinearFactor(btVector3(0, 1, 0));
    ball->setAngularFactor(btVector3(0, 0, 0));
    ball->setCcdMotionThreshold(0.125f);
    ball->setCcdSweptSphereRadius(0.45f);
    ball->forceActivationState(DISABLE_DEACTIVATION);
    world->addRigidBody(ball.get());
    for (int i = 0; i < 60; ++i) Step();
  }
  ~BareTower() {
    world->removeRigidBody(ball.get());
    for (Piece& p : pieces) world->removeRigidBody(p.body.get());
  }
  btTransform Pose(const Piece& p) const {
    return btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(turn + p.angle)), btVector3(0, p.y, 0));
  }
  void Step() {
    turn += 1.0f;
    for (Piece& p : pieces) p.motion->setWorldTransform(Pose(p));
    world->stepSimulation(kStep, 0, kStep);
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One engine physics step of a tower of N pieces (turning included).
void BM_PhysicsStep(benchmark::State& state) {
  EngineTower tower(static_cast<int>(state.range(0)) / kPiecesPerRing);
  for (auto _ : state) tower.Step();
  state.counters["pieces"] = static_cast<double>(state.range(0));
  state.counters["live_bodies"] = tower.world->liveBodyCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(120)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

// Bare Bullet with every piece of a 600-piece tower live: what culling saves.
void BM_BareBulletStepAllLive(benchmark::State& state) {
  BareTower tower(50, 0, 50);
  for (auto _ : state) tower.Step();
}
BENCHMARK(BM_BareBulletStepAllLive)->Unit(benchmark::kMicrosecond);

// The engine's step of the 600-piece tower against a bare Bullet step with
// only the two rings next to the ball live, alternated in one loop so both see
// the same machine state. ratio = engine / bare (target <= 1.3).
void BM_EngineStepVsHandCulledBullet(benchmark::State& state) {
  EngineTower engine(50);
  BareTower bare(50, 50 / 2 - 1, 2);
  double engineTime = 0, bareTime = 0;
  for (auto _ : state) {
    engine.Turn();
    const auto t0 = std::chrono::steady_clock::now();
    engine.world->FixedStep(kStep);
    const auto t1 = std::chrono::steady_clock::now();
    bare.Step();
    const auto t2 = std::chrono::steady_clock::now();
    engineTime += Seconds(t1 - t0);
    bareTime += Seconds(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = 1e6 * engineTime / n;
  state.counters["bare_us"] = 1e6 * bareTime / n;
  state.counters["ratio"] = engineTime / bareTime;
}
BENCHMARK(BM_EngineStepVsHandCulledBullet)->Unit(benchmark::kMicrosecond);

// The engine's step with 1,200 pieces against 120, measured in alternating
// rounds of the same run. ratio = 1200 / 120 (target <= 1.5).
void BM_TallTowerVsShortTower(benchmark::State& state) {
  constexpr int kRounds = 3, kSteps = 400;
  double times[2] = {0, 0};
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int which = 0; which < 2; ++which) {
        EngineTower tower(which == 0 ? 10 : 100);
        double total = 0;
        for (int i = 0; i < kSteps; ++i) {
          tower.Turn();
          const auto t0 = std::chrono::steady_clock::now();
          tower.world->FixedStep(kStep);
          total += Seconds(std::chrono::steady_clock::now() - t0);
        }
        times[which] += total;
      }
    }
  }
  const double steps = static_cast<double>(state.iterations()) * kRounds * kSteps;
  state.counters["step120_us"] = 1e6 * times[0] / steps;
  state.counters["step1200_us"] = 1e6 * times[1] / steps;
  state.counters["ratio"] = times[1] / times[0];
}
BENCHMARK(BM_TallTowerVsShortTower)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

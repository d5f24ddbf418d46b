/*
 * Drives the physics layer through whole engine ticks and judges it by what the game sees:
 * positions, velocities, contact callbacks and log messages. The fixture installs a world with a
 * fixed step of 1/60 s, and its helpers build a ball that moves only vertically and a box floor.
 * ContactLog components record what each side hears and let a test act in the middle of delivery.
 * Destroy is carried out during a tick, so loops over cases run one more frame before the next
 * case. The material and triangle mesh tests call their classes directly, without a world.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriangleMesh.h"

namespace {
// Counts the contact hooks of its object and remembers the last collision.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  // The fields are filled in before the callback runs, because a callback may remove the objects
  // or colliders that the collision refers to.
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    otherTag = c.tag();
    // The other side may have no object, in which case the name is left empty.
    otherObject = c.gameObject() ? c.gameObject()->name() : "";
    normal = c.normal;
    relativeVelocity = c.relativeVelocity;
    point = c.point;
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(Collider& other) override {
    ++triggers;
    otherObject = other.gameObject()->name();
  }
  int collisions = 0;
  int triggers = 0;
  std::string otherTag;
  std::string otherObject;
  glm::vec3 normal{0}, relativeVelocity{0}, point{0};
  std::function<void(const Collision&)> onCollision;
};

// An annular sector of a ring layer, as the tower builds them: angles in
// degrees about the vertical axis, the slab from y = -thickness/2 to +thickness/2.
void RingSector(float fromDeg, float toDeg, float inner, float outer, float thickness, std::vector<glm::vec3>& v,
                std::vector<int>& idx, int steps = 4) {
  v.clear();
  idx.clear();
  const float h = thickness / 2;
  // The loop includes both ends, so 4 steps give 5 slices. Each slice adds four corners in a fixed
  // order: inner top, outer top, inner bottom, outer bottom. The index code below relies on these
  // offsets 0 to 3.
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps));
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    v.push_back(dir * inner + glm::vec3(0, h, 0));
    v.push_back(dir * outer + glm::vec3(0, h, 0));
    v.push_back(dir * inner - glm::vec3(0, h, 0));
    v.push_back(dir * outer - glm::vec3(0, h, 0));
  }
  for (int i = 0; i < steps; ++i) {
    // First corners of two neighbouring slices; with i = 1 they are 4 and 8, so b + 1 is the outer
    // top corner of the later slice.
    const int a = 4 * i, b = 4 * (i + 1);
    const int quads[4][4] = {{a, b, b + 1, a + 1},           // top
                             {a + 2, a + 3, b + 3, b + 2},   // bottom
                             {a, a + 2, b + 2, b},           // inner wall
                             {a + 1, b + 1, b + 3, a + 3}};  // outer wall
    // Splits each quad along the diagonal from its first to its third corner, which keeps the
    // winding of both halves equal.
    for (const auto& q : quads) idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
  // The start cap uses the first slice. The end cap below lists its corners the other way round,
  // because the two caps face opposite directions.
  idx.insert(idx.end(), {0, 1, 3, 0, 3, 2});
  // First corner of the last slice: 16 with 4 steps.
  const int e = 4 * steps;
  idx.insert(idx.end(), {e, e + 2, e + 3, e, e + 3, e + 1});
}

// A closed box as a triangle mesh.
void BoxMesh(const glm::vec3& size, std::vector<glm::vec3>& v, std::vector<int>& idx) {
  const glm::vec3 h = size / 2.0f;
  v.clear();
  // The bits of i pick the sign on each axis, bit 0 for x, bit 1 for y and bit 2 for z. Corner 5
  // (binary 101) is therefore +x, -y, +z, and the index list below depends on this numbering.
  for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Equal to the default frame length of Frames, so a frame there stands for one physics step
    // and counts can be read as time: 60 frames are one second.
    Time::SetFixedDeltaTime(1.0f / 60);
    world = PhysicsWorld::Install();
  }
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
  }
  static void Frames(int n, float frame = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Engine::Tick(frame);
  }

  // The ball as the game sets it up: moves only vertically, no spin.
  static Rigidbody* Ball(const glm::vec3& at, float radius = 0.5f, GameObject** out = nullptr) {
    GameObject* go = GameObject::Create("ball");
    go->SetTag("mc");
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    // With x and z frozen the ball stays over the spot where it was placed, so tests can tell what
    // lies beneath it from the start position alone.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
    if (out) *out = go;
    return rb;
  }
  static GameObject* Floor(const glm::vec3& at, const glm::vec3& size = {10, 1, 10},
                           const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create("floor");
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }

  PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, DroppedBallLandsOnAPieceAndReportsExactlyOneEnter) {
  // Both pieces have their top face at y = 0.3, half of the 0.6 thickness, so the same
  // expectations hold for a box and for a triangle mesh.
  struct Case {
    const char* name;
    bool mesh;
  };
  for (const Case& c : {Case{"box piece", false}, Case{"ring-sector mesh piece", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* layer = GameObject::Create("layer");
    GameObject* piece = GameObject::Create("piece", layer->transform());
    piece->SetTag("Fail");
    if (c.mesh) {
      std::vector<glm::vec3> v;
      std::vector<int> idx;
      RingSector(0, 90, 1.5f, 4, 0.6f, v, idx);
      piece->AddComponent<MeshCollider>()->SetTriangles(v, idx);
    } else {
      piece->transform()->SetLocalPosition({2, 0, 2});
      piece->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 2});
    }
    auto* pieceLog = piece->AddComponent<ContactLog>();
    // The middle of the sector, halfway between radius 1.5 and 4 and between 0 and 90 degrees.
    // That is about x = z = 1.94, which also lies on the box that spans 1 to 3.
    const float r = 2.75f, a = glm::radians(45.0f);
    GameObject* ball = nullptr;
    Ball({r * std::sin(a), 3, r * std::cos(a)}, 0.5f, &ball);
    auto* ballLog = ball->AddComponent<ContactLog>();

    // Three seconds are far more than the fall needs. The rest of the time the ball lies on the
    // piece, and this lasting contact must not be reported as a second enter.
    Frames(180);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(pieceLog->collisions, 1);
    EXPECT_EQ(ballLog->otherTag, "Fail");
    EXPECT_EQ(ballLog->otherObject, "piece");
    EXPECT_EQ(pieceLog->otherTag, "mc");
    // Each side gets the normal pointing towards itself: up for the ball, down for the piece.
    EXPECT_GT(ballLog->normal.y, 0.9f);
    EXPECT_LT(pieceLog->normal.y, -0.9f);
    // Falling from 3 to 0.8 gives a speed of about sqrt(2 * 9.81 * 2.2) = 6.6, seen from the ball
    // as the piece coming up.
    EXPECT_GT(ballLog->relativeVelocity.y, 5.0f);  // the floor approached from below at the fall speed
    EXPECT_NEAR(ballLog->point.y, 0.3f, 0.1f);
    EXPECT_NEAR(ball->transform()->position().y, 0.8f, 0.06f);  // resting on the top face
    EXPECT_EQ(ballLog->triggers, 0);
    Destroy(layer);
    Destroy(ball);
    // Lets the deferred destruction happen, so the next case does not meet this layer or ball.
    Frames(1);
  }
}

TEST_F(PhysicsTest, InterpolatedSteadyFallDoesNotJudderWhenFramesAndStepsDiffer) {
  // Without gravity the speed stays at 6, and any unevenness between frames comes from how steps
  // are shown.
  Physics::SetGravity({0, 0, 0});
  auto dropsPerFrame = [&](RigidbodyInterpolation mode) {
    GameObject* go = nullptr;
    Rigidbody* rb = Ball({0, 100, 0}, 0.5f, &go);
    rb->SetInterpolation(mode);
    rb->SetVelocity({0, -6, 0});
    std::vector<float> drops;
    float last = go->transform()->position().y;
    for (int i = 0; i < 40; ++i) {
      // Frames of 1/50 s against steps of 1/60 s: six steps fall into five frames, so some frames
      // hold one step and others two.
      Engine::Tick(1.0f / 50);
      const float y = go->transform()->position().y;
      // The first two frames are left out, so that the start of the motion does not count as
      // judder.
      if (i >= 2) drops.push_back(last - y);
      last = y;
    }
    Destroy(go);
    Frames(1);
    return drops;
  };
  const std::vector<float> smooth = dropsPerFrame(RigidbodyInterpolation::Interpolate);
  const auto [lo, hi] = std::minmax_element(smooth.begin(), smooth.end());
  EXPECT_GT(*lo, 0.0f);
  EXPECT_LT((*hi - *lo) / *hi, 0.10f) << "drops range from " << *lo << " to " << *hi;
  // At 6 units a second a frame of 1/50 s must show a drop of 0.12.
  EXPECT_NEAR(smooth.back(), 6.0f / 50, 1e-3f);

  // The same fall without interpolation moves one or two steps a frame.
  const std::vector<float> raw = dropsPerFrame(RigidbodyInterpolation::None);
  const auto [rlo, rhi] = std::minmax_element(raw.begin(), raw.end());
  // A raw frame moves 0.1 or 0.2 units, so the spread is (0.2 - 0.1) / 0.2 = 0.5.
  EXPECT_GT((*rhi - *rlo) / *rhi, 0.4f);
}

TEST_F(PhysicsTest, TriggerFiresOncePerEntryAndAgainAfterReentering) {
  Physics::SetGravity({0, 0, 0});
  GameObject* coin = GameObject::Create("coin");
  coin->SetTag("coin");
  auto* box = coin->AddComponent<BoxCollider>();
  // The box reaches from -1 to 1, so with its radius of 0.5 the ball overlaps it between y = 1.5
  // and y = -1.5.
  box->SetSize({2, 2, 2});
  box->SetIsTrigger(true);
  auto* coinLog = coin->AddComponent<ContactLog>();
  GameObject* ball = nullptr;
  Rigidbody* rb = Ball({0, 3, 0}, 0.5f, &ball);
  auto* ballLog = ball->AddComponent<ContactLog>();

  // Two seconds at speed 3 take the ball from 3 to about -3, clear of the box on the far side.
  // Leaving it fully is what lets the way back count as a new entry.
  rb->SetVelocity({0, -3, 0});
  Frames(120);  // into the box and out below it
  EXPECT_EQ(ballLog->triggers, 1);
  EXPECT_EQ(coinLog->triggers, 1);
  EXPECT_EQ(ballLog->otherObject, "coin");
  EXPECT_LT(ball->transform()->position().y, -1.5f) << "a trigger must not stop the ball";
  rb->SetVelocity({0, 3, 0});
  Frames(120);
  EXPECT_EQ(ballLog->triggers, 2);
  EXPECT_EQ(coinLog->triggers, 2);
  EXPECT_EQ(ballLog->collisions + coinLog->collisions, 0);
}

TEST_F(PhysicsTest, PieceUnderATurningParentTurnsInThePhysicsWorld) {
  GameObject* tower = GameObject::Create("tower");
  GameObject* layer = GameObject::Create("layer", tower->transform());
  GameObject* piece = GameObject::Create("piece", layer->transform());
  std::vector<glm::vec3> v;
  std::vector<int> idx;
  RingSector(0, 90, 1.5f, 4, 0.6f, v, idx);
  piece->AddComponent<MeshCollider>()->SetTriangles(v, idx);
  const float a = glm::radians(45.0f);
  const glm::vec3 start(2.75f * std::sin(a), 2, 2.75f * std::cos(a));
  GameObject* ball = nullptr;
  Ball(start, 0.5f, &ball);
  Frames(90);
  ASSERT_NEAR(ball->transform()->position().y, 0.8f, 0.06f);

  // A quarter turn keeps the ball on the piece's far edge; turning on moves the gap under it.
  for (int i = 0; i < 30; ++i) {
    // Thirty turns of one degree move the sector from 0..90 to 30..120 degrees. The ball at 45
    // degrees still has it underneath.
    tower->transform()->Rotate({0, 1, 0}, 1.0f);
    Frames(1);
  }
  EXPECT_NEAR(ball->transform()->position().y, 0.8f, 0.06f);
  for (int i = 0; i < 60; ++i) {
    // Another 120 degrees in all. The trailing edge passes the ball's 45 degrees after about eight
    // frames, which leaves most of the loop for the fall.
    tower->transform()->Rotate({0, 1, 0}, 2.0f);
    Frames(1);
  }
  EXPECT_LT(ball->transform()->position().y, -1.0f) << "the piece turned away, the ball must fall";
  EXPECT_NEAR(ball->transform()->position().x, start.x, 1e-4f) << "a turning piece must not push the ball sideways";
  EXPECT_NEAR(ball->transform()->position().z, start.z, 1e-4f);
}

TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughAOneUnitPlatform) {
  struct Case {
    const char* name;
    bool mesh;
  };
  for (const Case& c : {Case{"box", false}, Case{"mesh", true}}) {
    SCOPED_TRACE(c.name);
    GameObject* platform = GameObject::Create("platform");
    if (c.mesh) {
      std::vector<glm::vec3> v;
      std::vector<int> idx;
      BoxMesh({10, 1, 10}, v, idx);
      platform->AddComponent<MeshCollider>()->SetTriangles(v, idx);
    } else {
      platform->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    }
    auto* log = platform->AddComponent<ContactLog>();
    for (float startY : {20.0f, 20.7f, 21.3f}) {  // different phases of the 3.3-unit steps
      GameObject* ball = nullptr;
      Rigidbody* rb = Ball({0, startY, 0}, 0.5f, &ball);
      // The ball covers 200 / 60 = 3.3 units a step, more than the platform and the ball's
      // diameter together, so a check at step ends alone could miss the contact.
      rb->SetVelocity({0, -200, 0});
      Frames(30);
      // The platform's top is at 0.5. A ball that got through would be far below it by the end of
      // the 30 frames.
      EXPECT_GT(ball->transform()->position().y, 0.5f) << "start " << startY;
      Destroy(ball);
      Frames(1);
    }
    // The platform lives through all three balls, so it hears one enter from each.
    EXPECT_EQ(log->collisions, 3);
    Destroy(platform);
    Frames(1);
  }
}

TEST_F(PhysicsTest, DragFollowsTheFormulaAndNegativeDragActsAsZero) {
  Physics::SetGravity({0, 0, 0});
  const float dt = 1.0f / 60;
  for (float drag : {0.0f, 0.5f, 3.0f, -2.0f}) {
    SCOPED_TRACE(drag);
    Log::Clear();
    GameObject* go = nullptr;
    Rigidbody* rb = Ball({0, 0, 0}, 0.5f, &go);
    rb->SetDrag(drag);
    rb->SetVelocity({0, -10, 0});
    Frames(30);
    // The physics treats a negative value as no drag, so the expected speed for -2 is the undamped
    // one.
    const float d = std::max(drag, 0.0f);
    // Each step divides the velocity by 1 + d * dt. With a drag of 3 that is 1.05 a step, and 30
    // steps bring -10 to about -2.31.
    EXPECT_NEAR(rb->velocity().y, -10.0f / std::pow(1 + d * dt, 30.0f), 1e-3f);
    EXPECT_EQ(Log::Contains("negative drag"), drag < 0);
    // The getter returns the number as it was set, even where the simulation does not use it.
    EXPECT_EQ(rb->drag(), drag);
    Destroy(go);
    Frames(1);
  }
}

TEST_F(PhysicsTest, BouncinessChangesTheRebound) {
  auto reboundHeight = [&](float bounciness) {
    GameObject* floor = Floor({0, -0.5f, 0});
    auto mat = std::make_shared<PhysicMaterial>("mat");
    mat->SetBounciness(bounciness);
    // Maximum makes the larger bounciness count, so the floor's own value cannot pull the ball's
    // down.
    mat->SetBounceCombine(PhysicMaterialCombine::Maximum);
    GameObject* ball = nullptr;
    Ball({0, 3.5f, 0}, 0.5f, &ball);
    ball->GetComponent<SphereCollider>()->SetSharedMaterial(mat);
    Frames(50);  // falls 3 units in about 0.8 s, then rebounds
    // Tracking begins after the landing; started earlier, it would record the drop height of 3
    // instead of the rebound.
    float top = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // The radius is taken off, so the height is that of the ball's underside above the floor top
      // at 0.
      top = std::max(top, ball->transform()->position().y - 0.5f);
    }
    Destroy(floor);
    Destroy(ball);
    Frames(1);
    return top;
  };
  // Bullet's speculative contact slows the ball in the step before the touch,
  // so even a full bounce returns to about two thirds of the drop.
  EXPECT_GT(reboundHeight(1.0f), 1.5f);
  EXPECT_LT(reboundHeight(0.0f), 0.1f);
}

TEST(PhysicMaterialTest, CombineUsesTheHigherRankedRule) {
  using C = PhysicMaterialCombine;
  struct Case {
    C a, b;
    float expected;
  };
  // For 0.2 and 0.8 the rules give: average 0.5, minimum 0.2, multiply 0.16, maximum 0.8. The
  // mixed pairs show the rank, rising from average through minimum and multiply to maximum.
  for (const Case& c :
       {Case{C::Average, C::Average, 0.5f}, Case{C::Average, C::Minimum, 0.2f}, Case{C::Multiply, C::Minimum, 0.16f},
        Case{C::Maximum, C::Multiply, 0.8f}, Case{C::Average, C::Maximum, 0.8f}}) {
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected);
    // The same pair with its sides swapped, since the result must not depend on which collider
    // comes first.
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected);
  }
  PhysicMaterial m;
  // Bounciness is held within 0 to 1 and a NaN becomes 0. Friction is checked at its lower limit
  // of 0.
  m.SetBounciness(1.7f);
  EXPECT_EQ(m.bounciness(), 1.0f);
  m.SetBounciness(std::nanf(""));
  EXPECT_EQ(m.bounciness(), 0.0f);
  m.SetFriction(-1);
  EXPECT_EQ(m.friction(), 0.0f);
}

TEST_F(PhysicsTest, DisabledColliderOrHiddenObjectGetsNoContact) {
  struct Case {
    const char* name;
    std::function<void(GameObject*, bool)> setOn;
  };
  const Case cases[] = {
      {"collider disabled", [](GameObject* f, bool on) { f->GetComponent<BoxCollider>()->SetEnabled(on); }},
      {"object hidden", [](GameObject* f, bool on) { f->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Floor({0, -0.5f, 0});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = nullptr;
    Ball({0, 2, 0}, 0.5f, &ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // Switched off after the floor and the ball exist but before the first step, so no contact can
    // have been found yet.
    c.setOn(floor, false);
    // One second of free fall from y = 2 ends near -2.9, well past the floor.
    Frames(60);
    EXPECT_EQ(ballLog->collisions, 0);
    EXPECT_EQ(floorLog->collisions, 0);
    EXPECT_LT(ball->transform()->position().y, -2.0f) << "the ball falls through";

    // Shown again below the ball, the floor catches it and reports the touch.
    floor->transform()->SetPosition({0, ball->transform()->position().y - 4, 0});
    // Moved while it is still off, the floor comes back about 3 units below the ball's underside,
    // so the touch is a fresh landing and not an overlap.
    c.setOn(floor, true);
    Frames(90);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(floorLog->collisions, 1);
    Destroy(floor);
    Destroy(ball);
    Frames(1);
  }
}

// The ball lands on the seam of two floors, so one step finds both touches. The
// callback of the first touch takes the second floor out of the world; the
// second touch must then not be delivered to anyone.
TEST_F(PhysicsTest, ColliderDisabledByACallbackMissesTheTouchItsStepAlsoFound) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> takeOut;  // null: leave the second floor alone
    int ballHears, secondHears;
  };
  const Case cases[] = {
      {"nothing taken out", nullptr, 2, 1},
      {"collider disabled", [](GameObject* f) { f->GetComponent<BoxCollider>()->SetEnabled(false); }, 1, 0},
      {"object hidden", [](GameObject* f) { f->SetActive(false); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created first, the left floor's pair sorts first and is delivered first.
    GameObject* first = Floor({-2.5f, -0.5f, 0}, {5, 1, 10});
    GameObject* second = Floor({2.5f, -0.5f, 0}, {5, 1, 10});
    auto* firstLog = first->AddComponent<ContactLog>();
    auto* secondLog = second->AddComponent<ContactLog>();
    GameObject* ball = nullptr;
    Ball({0, 2, 0}, 0.5f, &ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    std::vector<long> frames;
    std::vector<std::string> heard;
    ballLog->onCollision = [&](const Collision& hit) {
      // Frame and sender are noted for each touch, so the test can check both the order and that
      // the touches came in the same frame.
      frames.push_back(Time::frameCount());
      heard.push_back(hit.gameObject() == first ? "first" : "second");
      // Runs while the second touch is already found but not yet delivered.
      if (c.takeOut && hit.gameObject() == first) c.takeOut(second);
    };
    Frames(60);
    EXPECT_EQ(ballLog->collisions, c.ballHears);
    // The first floor hears its touch in all cases, since what the callback takes out is the other
    // floor.
    EXPECT_EQ(firstLog->collisions, 1);
    EXPECT_EQ(secondLog->collisions, c.secondHears);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "first");
    // Two entries are expected just in the case where nothing is taken out; the others end with
    // one.
    if (frames.size() == 2) {
      EXPECT_EQ(frames[0], frames[1]) << "both touches come from one step";
    }
    Destroy(first);
    Destroy(second);
    Destroy(ball);
    Frames(1);
  }
}

TEST_F(PhysicsTest, CallbackThatDestroysTheOtherSideDoesNotCrash) {
  GameObject* floor = Floor({0, -0.5f, 0});
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* ball = nullptr;
  Ball({0, 1, 0}, 0.5f, &ball);
  // Two listeners on the ball, so that neither of them may be called once its collider is gone.
  auto* first = ball->AddComponent<ContactLog>();
  auto* second = ball->AddComponent<ContactLog>();
  int calls = 0;
  // The ball's id is the larger, so the floor hears first; its handler removes
  // the ball's collider at once, in the middle of the delivery.
  floorLog->onCollision = [&](const Collision& c) {
    ++calls;
    // TakeComponent hands over ownership, and reset() destroys the collider on the spot, without
    // waiting for the end of a frame as Destroy does.
    c.gameObject()->TakeComponent(c.collider).reset();
  };
  Frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(first->collisions + second->collisions, 0) << "the ball's collider is gone: nothing to report";

  // Deferred destruction of the other object from a handler.
  GameObject* ball2 = nullptr;
  // Placed at x = 3, away from the first ball's column.
  Ball({3, 1, 0}, 0.5f, &ball2);
  auto* killer = ball2->AddComponent<ContactLog>();
  killer->onCollision = [](const Collision& c) { Destroy(c.gameObject()); };
  // Without this the floor's handler would run first again and strip the new ball's collider
  // before the ball heard anything.
  floorLog->onCollision = nullptr;
  Frames(90);
  EXPECT_EQ(killer->collisions, 1);
  // The floor stays until its deferred destruction, so the contact is delivered normally and the
  // ball loses its support afterwards.
  EXPECT_LT(ball2->transform()->position().y, -2.0f) << "the floor was destroyed; the ball falls";
  Destroy(ball);
  Frames(1);
}

TEST_F(PhysicsTest, TransformScaleAppliesToTheShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> add;
    glm::vec3 scale;
    // Also the height of the object's position, which is what the test reads. It equals the
    // distance from that position down to the scaled shape's lowest point.
    float restingY;  // bottom of the scaled shape on the floor top at y = 0
  };
  std::vector<glm::vec3> v;
  std::vector<int> idx;
  BoxMesh({1, 1, 1}, v, idx);
  // Radius 0.5 at scale 2 rests at 1.0. With scale {1, 3, 1} the sphere takes the 3 and rests at
  // 1.5, and a unit box scaled to height 2 rests at half of that, 1.0.
  const Case cases[] = {
      {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(0.5f); }, {2, 2, 2}, 1.0f},
      {"sphere uses largest axis", [](GameObject* g) { g->AddComponent<SphereCollider>(); }, {1, 3, 1}, 1.5f},
      {"box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, {1, 2, 1}, 1.0f},
      {"box with centre",
       [](GameObject* g) {
         // The centre offset is scaled as well: 0.5 * 2 = 1 up, minus the half height of 1, puts
         // the bottom exactly at the object's position.
         g->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
       },
       {1, 2, 1},
       0.0f},
  };
  GameObject* floor = Floor({0, -0.5f, 0}, {20, 1, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 4, 0});
    body->transform()->SetLocalScale(c.scale);
    c.add(body);
    // Keeps the bodies upright, so the resting height depends on the scaled shape and not on a
    // tilt.
    body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Frames(120);
    EXPECT_NEAR(body->transform()->position().y, c.restingY, 0.06f);
    Destroy(body);
    Frames(1);
  }
  // A scaled static mesh: a unit cube scaled to a 1-unit-thick slab with its top at y = 2.
  GameObject* slab = GameObject::Create("slab");
  slab->transform()->SetPosition({0, 1.5f, 0});
  slab->transform()->SetLocalScale({6, 1, 6});
  slab->AddComponent<MeshCollider>()->SetTriangles(v, idx);
  GameObject* ball = nullptr;
  // At x = 2.5 the ball is over the slab only because of the scale of 6, which makes it reach to
  // 3; the bare cube would end at 0.5. It rests at 2 + 0.5.
  Ball({2.5f, 4, 0}, 0.5f, &ball);
  Frames(120);
  EXPECT_NEAR(ball->transform()->position().y, 2.5f, 0.06f);
  Destroy(floor);
}

TEST_F(PhysicsTest, KinematicSwitchFreezesTheBallAndIgnoresVelocity) {
  GameObject* ball = nullptr;
  Rigidbody* rb = Ball({0, 10, 0}, 0.5f, &ball);
  // Half a second of fall, about 1.2 units, proves that the ball was moving before it is frozen.
  Frames(30);
  const float y = ball->transform()->position().y;
  ASSERT_LT(y, 9.0f);
  rb->SetIsKinematic(true);
  // Set while the body is kinematic, this must neither move the ball now nor come back as stored
  // speed when it is freed.
  rb->SetVelocity({0, 60, 0});
  Frames(30);
  EXPECT_EQ(ball->transform()->position().y, y);
  EXPECT_EQ(rb->velocity(), glm::vec3(0));

  // The game lifts the frozen ball, then frees it: it starts from rest there.
  ball->transform()->SetPosition({0, 20, 0});
  // One frame while still kinematic, so the physics body takes over the new position before it is
  // set free.
  Frames(1);
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->velocity(), glm::vec3(0));
  Frames(1);
  // A single step from rest drops the ball by roughly 9.81 / 3600 = 0.003 units. A larger change
  // would mean that old speed had survived.
  EXPECT_NEAR(ball->transform()->position().y, 20.0f, 0.01f);
  EXPECT_LT(rb->velocity().y, 0.0f);
}

TEST_F(PhysicsTest, VelocitiesOnFrozenAxesStayZeroAndTeleportsAreKept) {
  GameObject* ball = nullptr;
  Rigidbody* rb = Ball({1, 5, 2}, 0.5f, &ball);
  rb->SetVelocity({3, 60, -4});
  // The frozen parts are removed as the velocity is set, before a step has run.
  EXPECT_EQ(rb->velocity(), glm::vec3(0, 60, 0));
  Frames(10);
  EXPECT_FLOAT_EQ(ball->transform()->position().x, 1.0f);
  EXPECT_FLOAT_EQ(ball->transform()->position().z, 2.0f);
  // Ten steps at about 60 units a second lift the ball by nearly 10 from its start at 5.
  EXPECT_GT(ball->transform()->position().y, 10.0f);
  ball->transform()->SetPosition({1, -50, 2});
  Frames(1);
  // The teleport keeps the velocity, so one step adds just under a unit of travel; the tolerance
  // allows for that.
  EXPECT_NEAR(ball->transform()->position().y, -50.0f, 1.1f);
}

TEST_F(PhysicsTest, FarPiecesLeaveBulletAndComeBackWhenTheBallNears) {
  // Without gravity the ball stays between its two layers while the bodies are counted.
  Physics::SetGravity({0, 0, 0});
  std::vector<glm::vec3> v;
  std::vector<int> idx;
  // One twelfth of a ring; twelve pieces, each turned 30 degrees further, close the circle in
  // every layer.
  RingSector(0, 30, 1.5f, 4, 0.6f, v, idx);
  struct Case {
    const char* name;
    bool reparent;  // else moved within its own far layer
  };
  for (const Case& c : {Case{"moved to a near layer", true}, Case{"moved within its far layer", false}}) {
    SCOPED_TRACE(c.name);
    GameObject* tower = GameObject::Create("tower");
    for (int layer = 0; layer < 40; ++layer) {
      GameObject* l = GameObject::Create("layer", tower->transform());
      // Layer n lies at y = -3n, so layers 19 and 20 are at -57 and -60 with the ball between them
      // at -58.5.
      l->transform()->SetLocalPosition({0, -3.0f * static_cast<float>(layer), 0});
      for (int p = 0; p < 12; ++p) {
        GameObject* piece = GameObject::Create("piece", l->transform());
        piece->transform()->SetLocalEulerAngles({0, 30.0f * static_cast<float>(p), 0});
        piece->AddComponent<MeshCollider>()->SetTriangles(v, idx);
      }
    }
    const float a = glm::radians(15.0f);
    GameObject* ball = nullptr;
    Ball({2.75f * std::sin(a), -58.5f, 2.75f * std::cos(a)}, 0.5f, &ball);  // between layers 20 and 19
    Frames(2);
    // Counts all registered bodies, 480 pieces and the ball, whether or not they are live at the
    // moment.
    EXPECT_EQ(world->bodyCount(), 40 * 12 + 1);
    EXPECT_GE(world->liveBodyCount(), 1);
    // At most the ball and the 12 pieces of each of the two neighbouring layers.
    EXPECT_LE(world->liveBodyCount(), 1 + 2 * 12) << "only the layers next to the ball are live";

    // A piece of the bottom layer put right above the ball, under layer 19.
    Transform* stray = tower->transform()->GetChild(39)->GetChild(0);
    stray->gameObject()->SetName("stray");
    // In the other case the piece remains a child of the far layer, so nearness has to follow the
    // piece's own position and not that of its parent.
    if (c.reparent) stray->SetParent(tower->transform()->GetChild(20), true);
    // The piece's underside comes to -57.95, just 0.05 above the top of the ball.
    stray->SetPosition({0, -57.65f, 0});
    auto* log = ball->AddComponent<ContactLog>();
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 2, 0});
    Frames(30);
    EXPECT_EQ(log->collisions, 1);
    EXPECT_EQ(log->otherObject, "stray");
    // Stopped by the piece, the ball's centre ends near -57.95 - 0.5 = -58.45. Unhindered it would
    // have climbed well above that in half a second.
    EXPECT_LT(ball->transform()->position().y, -58.4f);
    Destroy(tower);
    Destroy(ball);
    Frames(1);
  }
}

TEST_F(PhysicsTest, GravityIsSettablePerSceneAndResetOnUnload) {
  SceneManager::SetBuildScene(0, "A", [] {});
  SceneManager::SetBuildScene(1, "B", [] {});
  ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  Physics::SetGravity({0, -20, 0});
  GameObject* ball = nullptr;
  Rigidbody* rb = Ball({0, 0, 0}, 0.5f, &ball);
  Frames(30);
  // Half a second at 20 units a second squared.
  EXPECT_NEAR(rb->velocity().y, -10.0f, 0.01f);
  // A vector with a NaN in it is refused and the previous gravity stays in force.
  Physics::SetGravity({0, std::nanf(""), 0});
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
  ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
  // Leaving scene A undoes its setting, so B does not inherit the stronger gravity; the ball's
  // body goes with the scene too.
  EXPECT_EQ(Physics::gravity(), Physics::defaultGravity());
  EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(PhysicsTest, BadMeshAndShapeInputIsLoggedAndSkipped) {
  Log::Clear();
  GameObject* go = GameObject::Create("bad");
  auto* mesh = go->AddComponent<MeshCollider>();
  const float nan = std::nanf("");
  // Of the 14 indices, 0,1,2 is good. 0,1,7 reaches past the four corners, -1,0,1 is negative,
  // 0,3,1 uses the NaN corner and 2,1 is an unfinished triple, which makes four dropped.
  mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {nan, 0, 0}}, {0, 1, 2, 0, 1, 7, -1, 0, 1, 0, 3, 1, 2, 1});
  EXPECT_EQ(mesh->triangleCount(), 1);
  EXPECT_TRUE(Log::Contains("dropped 4 bad triangle"));
  EXPECT_TRUE(mesh->hasBody());
  // Setting an empty list takes away the body that the good triangle had given the collider.
  mesh->SetTriangles({}, {});
  EXPECT_FALSE(mesh->hasBody());
  auto* sphere = GameObject::Create("s")->AddComponent<SphereCollider>();
  // The negative radius becomes 0, and a sphere of no size gets no body.
  sphere->SetRadius(-3);
  EXPECT_EQ(sphere->radius(), 0.0f);
  EXPECT_FALSE(sphere->hasBody());
  auto* rb = sphere->gameObject()->AddComponent<Rigidbody>();
  rb->SetMass(-1);
  // A negative mass is not taken over, and the mass reads 1.
  EXPECT_EQ(rb->mass(), 1.0f);
  // Steps the world with an emptied mesh collider and with a rigidbody whose sphere has no body.
  Frames(5);
}

TEST_F(PhysicsTest, CollidersWithoutAWorldDoNothingUntilOneIsInstalled) {
  // Removes the world that SetUp installed, so the colliders below are created without one.
  Engine::Shutdown();
  Log::Clear();
  GameObject* floor = Floor({0, -0.5f, 0});
  GameObject* ball = nullptr;
  Ball({0, 1, 0}, 0.5f, &ball);
  EXPECT_FALSE(floor->GetComponent<BoxCollider>()->hasBody());
  Frames(10);
  // An exact comparison: with no world, nothing may move the ball at all.
  EXPECT_EQ(ball->transform()->position().y, 1.0f);
  world = PhysicsWorld::Install();
  // Installing a world picks up the colliders that already exist, here the floor and the ball.
  EXPECT_EQ(world->bodyCount(), 2);
  Frames(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.06f);
}

TEST_F(PhysicsTest, InstantiatedCopiesGetTheirOwnBodies) {
  GameObject* floor = Floor({0, -0.5f, 0}, {30, 1, 30});
  GameObject* tmpl = nullptr;
  // Objects created between push and pop belong to the template scene. The pop has to come before
  // the copies are made, so that they are created in the normal scene.
  World::PushCreationScene(World::kTemplateScene);
  Ball({0, 0, 0}, 0.5f, &tmpl);
  World::PopCreationScene();
  EXPECT_EQ(world->bodyCount(), 1) << "templates take no part";
  GameObject* a = Instantiate(tmpl, glm::vec3(-3, 2, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = Instantiate(tmpl, glm::vec3(3, 4, 0), glm::quat(1, 0, 0, 0));
  // The floor and the two copies; the template is still not counted.
  EXPECT_EQ(world->bodyCount(), 3);
  Frames(120);
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.06f);
  EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.06f);
  EXPECT_EQ(b->transform()->position().x, 3.0f);
  Destroy(floor);
}
}  // namespace

namespace {
// A tower's templates cut hundreds of pieces from a few meshes; each collider must not build its own tree.
TEST(TriangleMeshTest, EqualTrianglesShareOneTreeOnlyWhileAColliderHoldsIt) {
  const std::vector<glm::vec3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  std::vector<glm::vec3> moved = corners;
  moved[3].y = 0.5f;
  // Two triangles that share the edge 1-2 and together cover the unit square.
  const std::vector<int> triangles = {0, 1, 2, 1, 3, 2};
  auto a = TriangleMesh::Shared(corners, triangles);
  auto b = TriangleMesh::Shared(corners, triangles);
  // Compares the pointers, so equal input must yield the very same tree and not just an equal one.
  EXPECT_EQ(a, b);
  EXPECT_NE(TriangleMesh::Shared(moved, triangles), a) << "one corner differs";
  // Index 9 is past the last corner, so the second triangle is dropped and the tree is a separate
  // one with a single triangle.
  const auto dropped = TriangleMesh::Shared(corners, {0, 1, 2, 1, 3, 9});
  EXPECT_NE(dropped, a);
  EXPECT_EQ(dropped->triangleCount(), 1);
  EXPECT_EQ(dropped->droppedCount(), 1);
  // Watches the tree without owning it. After a and b let go it must expire, which it could not do
  // if the sharing table held a reference of its own.
  const std::weak_ptr<const TriangleMesh> tree = a;
  a.reset();
  b.reset();
  EXPECT_TRUE(tree.expired()) << "the sharing keeps no tree alive by itself";
}
}  // namespace

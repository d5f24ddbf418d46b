/*
 * Checks the tower's layer, platform and pickup templates, both as built data and under running
 * physics. The layout tests reduce a layer to a string with one character per slot, which
 * SlotPattern makes from each child's collider and tag, and then compare it, count in it or index
 * into it. The physics tests install PhysicsWorld, put copies in the world with Place, let balls
 * fall with DropBall and read the touches back from each ball's ContactProbe. Slots and drops
 * share one angle convention, zero at +z and growing towards +x, so a slot number converts
 * straight into a drop position.
 */
#include "scenes/TowerContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/DecorationMesh.h"
#include "scenes/LayerBuilder.h"

namespace {
constexpr float kBallRadius = 0.5f;

// Records what a test ball touches.
class ContactProbe final : public ComponentOf<ContactProbe> {
 public:
  // Entries stand in the order of contact, so collisions[0] is the first thing touched. A second
  // enter event adds a second entry, which the exact comparison in the pickup test would reject.
  std::vector<std::string> collisions, triggers;
  void OnCollisionEnter(const Collision& c) override { collisions.push_back(c.tag()); }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.tag()); }
};

// Ordinary pieces carry no tag of their own, so "Untagged" counts as a piece and a prop must have
// a tag to be told apart.
bool IsPieceTag(const std::string& tag) { return tag == "Untagged" || tag == "Fail" || tag == "Finish"; }

// Tiers count from 1. The first platform and the finish belong to no tier, so tests that need them
// add them by name.
std::vector<std::string> AllLayerTemplates() {
  std::vector<std::string> out;
  for (int t = 1; t <= TowerContent::kTiers; ++t)
    for (const auto& n : TowerContent::TierTemplates(t)) out.push_back(n);
  return out;
}

// Slot of a child from the horizontal direction of its drawn centre.
int SlotOf(const GameObject& child) {
  // The child needs a Renderer, and the layer must stand unturned on the y axis; a turned layer
  // would shift the slot numbers.
  const glm::vec3 c = child.GetComponent<Renderer>()->bounds().center;
  float degrees = glm::degrees(std::atan2(c.x, c.z));
  // atan2 gives -180 to 180 degrees; a centre at -30 becomes 330, which keeps the slot index from
  // going negative.
  if (degrees < 0) degrees += 360;
  // Rounding gives each slot half a slot of room on either side of its centre. With slots of 30
  // degrees, a centre at 350 rounds to 12, and the remainder brings it back to slot 0.
  return static_cast<int>(std::lround(degrees / TowerContent::kSlotDegrees)) % TowerContent::kSlots;
}

// Per slot: 'X' hazard piece, '.' ordinary piece, '_' nothing that collides.
std::string SlotPattern(const GameObject& layer) {
  // Slots start out as gaps and only a child with a MeshCollider fills one, so a slot that holds
  // nothing but a prop still reads '_'.
  std::string pattern(TowerContent::kSlots, '_');
  for (Transform* t : layer.transform()->children()) {
    const GameObject& child = *t->gameObject();
    if (!child.GetComponent<MeshCollider>()) continue;
    pattern[SlotOf(child)] = child.CompareTag("Fail") ? 'X' : '.';
  }
  return pattern;
}

class TowerContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The physics step equals the 1/60 s that the tests pass to Engine::Tick, so frames and
    // physics steps keep pace.
    Time::SetFixedDeltaTime(1.0f / 60);
    TowerContent::Register();
  }
  void TearDown() override { Engine::Shutdown(); }

  GameObject* Place(const std::string& name, float y = 0) {
    const GameObject* original = Resources::LoadTemplate(name);
    EXPECT_NE(original, nullptr) << name;
    // An ASSERT cannot be used in a function that returns a value, so failure is reported by
    // EXPECT and callers get null.
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original);
    copy->transform()->SetPosition({0, y, 0});
    return copy;
  }

  // Sine goes to x and cosine to z, the inverse of the atan2(x, z) in SlotOf, so s * kSlotDegrees
  // lands over the centre of slot s.
  static ContactProbe* DropBall(float degrees, float y, float radius = TowerContent::kBallPathRadius) {
    const float a = glm::radians(degrees);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({radius * std::sin(a), y, radius * std::cos(a)});
    ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
    auto* body = ball->AddComponent<Rigidbody>();
    // The starting speed keeps the runs short: 20 frames at 20 units a second cover about 6.7
    // units before gravity adds anything.
    body->SetVelocity({0, -20, 0});
    return ball->AddComponent<ContactProbe>();
  }
};

TEST_F(TowerContentTest, EveryTierHasAtLeastFourTemplatesWithDistinctGapLayouts) {
  for (int tier = 1; tier <= TowerContent::kTiers; ++tier) {
    const auto& names = TowerContent::TierTemplates(tier);
    ASSERT_GE(names.size(), 4u) << "tier " << tier;
    std::set<std::string> patterns;
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i], TowerContent::TierName(tier) + "_" + std::to_string(i));
      const GameObject* layer = Resources::LoadTemplate(names[i]);
      ASSERT_NE(layer, nullptr) << names[i];
      // The set drops equal patterns, so its size falls below the number of names as soon as two
      // templates of a tier share a layout.
      patterns.insert(SlotPattern(*layer));
    }
    EXPECT_EQ(patterns.size(), names.size()) << "tier " << tier << " repeats a layout";
    EXPECT_EQ(TowerContent::LoadTier(tier).size(), names.size());
  }
  // Tiers just outside 1 to 6 must give an empty list.
  EXPECT_TRUE(TowerContent::TierTemplates(0).empty());
  EXPECT_TRUE(TowerContent::TierTemplates(7).empty());
  EXPECT_EQ(TowerContent::TierName(1), "begin");
  EXPECT_EQ(TowerContent::TierName(6), "hell");
}

TEST_F(TowerContentTest, EveryPieceAndPropIsDrawnAndFacesOutward) {
  std::vector<std::string> names = AllLayerTemplates();
  names.insert(names.end(), {TowerContent::kFirstPlatform, TowerContent::kFinish});
  for (const auto& name : names) {
    GameObject* layer = Place(name);
    ASSERT_NE(layer, nullptr);
    // Turning the layer makes this a world space check: the drawn centre and the forward direction
    // must both follow the parent.
    layer->transform()->SetEulerAngles({0, 73, 0});
    int pieces = 0;
    for (Transform* t : layer->transform()->children()) {
      const GameObject& child = *t->gameObject();
      const auto* renderer = child.GetComponent<MeshRenderer>();
      const auto* filter = child.GetComponent<MeshFilter>();
      ASSERT_TRUE(renderer && filter && filter->sharedMesh()) << name << "/" << child.name();
      const glm::vec3 c = renderer->bounds().center;
      const glm::vec3 out = glm::normalize(glm::vec3(c.x, 0, c.z));
      const glm::vec3 f = t->forward();
      // A dot product above 0.9 allows about 25 degrees between the facing and the outward
      // direction.
      EXPECT_GT(glm::dot(glm::normalize(glm::vec3(f.x, 0, f.z)), out), 0.9f) << name << "/" << child.name();
      if (const auto* collider = child.GetComponent<MeshCollider>()) {
        ++pieces;
        EXPECT_TRUE(IsPieceTag(child.tag())) << name << "/" << child.name();
        EXPECT_FALSE(collider->isTrigger());
        EXPECT_GT(collider->triangleCount(), 0);
      } else {
        EXPECT_FALSE(child.GetComponent<Collider>()) << "props keep clear of the ball: " << child.name();
        // The tag must lead to a spot with a radius other than zero; a prop at radius zero would
        // sit on the tower's axis.
        EXPECT_NE(DecorationMesh::SpotOf(child.tag()).radius, 0) << name << " has an untagged prop " << child.name();
      }
    }
    EXPECT_GT(pieces, 0) << name;
  }
}

TEST_F(TowerContentTest, PiecesAreBevelledWithSmoothNormals) {
  const Mesh& mesh = *LayerBuilder::PieceMesh(false);
  ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
  const float h = TowerContent::kPieceHeight / 2, pivot = LayerBuilder::PieceCentreRadius();
  // Normals by rounded position, leaving out the flat end caps (their normals run along the ring).
  std::map<std::tuple<long, long, long>, std::vector<glm::vec3>> byPlace;
  for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
    // The mesh's origin lies at the piece's centre radius, so adding the pivot to z gives
    // positions measured from the ring's axis, as the radius checks need.
    const glm::vec3 p = mesh.vertices()[i] + glm::vec3(0, 0, pivot), n = mesh.normals()[i];
    const float r = std::hypot(p.x, p.z);
    // A vertex at the full outer radius and at the full half height at once would be an unbevelled
    // corner; a bevel pulls it in from one or the other.
    EXPECT_FALSE(std::abs(r - TowerContent::kOuterRadius) < 1e-3f && std::abs(std::abs(p.y) - h) < 1e-3f)
        << "a sharp outer corner: the edge is not bevelled";
    const glm::vec3 radial = glm::normalize(glm::vec3(p.x, 0, p.z));
    // An end cap normal is level and at right angles to the radius. Walls fail the second test and
    // the top fails the first, so both stay in.
    if (std::abs(n.y) < 1e-3f && std::abs(glm::dot(n, radial)) < 0.1f) continue;
    // Rounding to thousandths of a unit lets vertices that differ only by float error fall under
    // one key.
    byPlace[{std::lround(p.x * 1e3f), std::lround(p.y * 1e3f), std::lround(p.z * 1e3f)}].push_back(n);
  }
  // Where a bevel meets the top or a wall, both faces give the shared edge one
  // normal, so the shading runs on without a crease.
  int shared = 0;
  for (const auto& [place, normals] : byPlace) {
    for (const auto& n : normals) EXPECT_GT(glm::dot(n, normals[0]), 0.999f);
    shared += normals.size() > 1;
  }
  // Without a single shared place the loop above would compare each normal only with itself and
  // prove nothing.
  EXPECT_GT(shared, 0);
}

TEST_F(TowerContentTest, HazardsGrowWithTheTierAndEveryLayerKeepsASafePiece) {
  std::vector<float> meanShare;
  for (int tier = 1; tier <= TowerContent::kTiers; ++tier) {
    float total = 0;
    for (const auto& name : TowerContent::TierTemplates(tier)) {
      const std::string p = SlotPattern(*Resources::LoadTemplate(name));
      const auto hazards = std::count(p.begin(), p.end(), 'X');
      const auto safe = std::count(p.begin(), p.end(), '.');
      EXPECT_GE(safe, 1) << name;
      EXPECT_GE(std::count(p.begin(), p.end(), '_'), 1) << name;
      if (tier == 1) {
        EXPECT_LE(hazards, 1) << name;
      }
      if (tier == 6) {
        EXPECT_GE(hazards, 5) << name;
      }
      // Gaps stay out of the share: 5 hazards and 5 ordinary pieces beside 2 gaps give 0.5, not
      // 5/12.
      total += static_cast<float>(hazards) / (hazards + safe);
    }
    meanShare.push_back(total / TowerContent::TierTemplates(tier).size());
  }
  // The growth is strict, so two neighbouring tiers with equal means fail as well.
  for (std::size_t i = 1; i < meanShare.size(); ++i)
    EXPECT_GT(meanShare[i], meanShare[i - 1]) << "hazard share of tier " << i + 1;
}

TEST_F(TowerContentTest, BallOnThePathFallsThroughEveryGapAndLandsOnEveryPiece) {
  PhysicsWorld::Install();
  for (const auto& name : AllLayerTemplates()) {
    GameObject* layer = Place(name);
    const std::string pattern = SlotPattern(*layer);
    std::vector<ContactProbe*> gaps, pieces;
    // One ball goes over the centre of each slot, so a single run covers the whole layer; the
    // pattern decides which outcome each ball must show.
    for (int s = 0; s < TowerContent::kSlots; ++s)
      (pattern[s] == '_' ? gaps : pieces).push_back(DropBall(s * TowerContent::kSlotDegrees, 2));
    for (int f = 0; f < 20; ++f) Engine::Tick(1.0f / 60);
    for (ContactProbe* probe : gaps) {
      EXPECT_TRUE(probe->collisions.empty()) << name << ": a gap caught the ball";
      // Starting from 2, a free ball is near -4.7 after 20 frames even without gravity, so -1
      // leaves room while still lying below the layer.
      EXPECT_LT(probe->transform()->position().y, -1) << name;
    }
    for (ContactProbe* probe : pieces) {
      // This has to be an ASSERT, because the next line reads the first entry.
      ASSERT_FALSE(probe->collisions.empty()) << name << ": the ball fell through a piece";
      EXPECT_TRUE(probe->collisions[0] == "Untagged" || probe->collisions[0] == "Fail");
      EXPECT_GT(probe->transform()->position().y, 0) << name;
    }
    Destroy(layer);
    for (ContactProbe* probe : gaps) Destroy(probe->gameObject());
    for (ContactProbe* probe : pieces) Destroy(probe->gameObject());
    // The next layer goes to the same place, so a tick runs between the destroys and the next
    // Place.
    Engine::Tick(1.0f / 60);
  }
}

TEST_F(TowerContentTest, DecorationsUseEveryTagAndSpikesSitOnHazards) {
  std::set<std::string> seen;
  for (const auto& name : AllLayerTemplates()) {
    const GameObject& layer = *Resources::LoadTemplate(name);
    const std::string pattern = SlotPattern(layer);
    for (Transform* t : layer.transform()->children()) {
      const GameObject& child = *t->gameObject();
      if (IsPieceTag(child.tag())) continue;
      seen.insert(child.tag());
      const char under = pattern[SlotOf(child)];
      // Spikes must mark a hazard and other props an ordinary piece, so what the player sees
      // agrees with what the ball will hit.
      if (child.CompareTag("Fail_0")) {
        EXPECT_EQ(under, 'X') << name;
      } else {
        EXPECT_EQ(under, '.') << name << ": " << child.tag() << " over a gap or hazard";
      }
    }
  }
  std::set<std::string> expected;
  for (auto tag : DecorationMesh::Tags()) expected.insert(std::string(tag));
  // Equality works both ways: a listed tag that no layer uses fails, and so does a used tag
  // missing from the list.
  EXPECT_EQ(seen, expected);
}

TEST_F(TowerContentTest, FirstPlatformIsClosedButForOneGapAndFinishIsAFullTaggedRing) {
  const GameObject& first = *Resources::LoadTemplate(TowerContent::kFirstPlatform);
  // The only gap is slot 7, counted from zero at +z towards +x.
  EXPECT_EQ(SlotPattern(first), "......._....");

  const GameObject& finish = *Resources::LoadTemplate(TowerContent::kFinish);
  EXPECT_EQ(finish.tag(), "Finish");
  EXPECT_EQ(SlotPattern(finish).find('_'), std::string::npos) << SlotPattern(finish);
  for (Transform* t : finish.transform()->children()) {
    EXPECT_EQ(t->gameObject()->tag(), "Finish");
    EXPECT_TRUE(t->gameObject()->GetComponent<MeshCollider>());
  }
}

TEST_F(TowerContentTest, PickupsAreTaggedTriggersTheBallPassesThrough) {
  PhysicsWorld::Install();
  const std::vector<std::pair<const char*, std::string>> pickups = {
      {TowerContent::kBoost, "Boost"}, {TowerContent::kFlash, "Flash"}, {TowerContent::kPumpin, "pumpin"}};
  float angle = 0;
  // Each ball is kept with the tag of the pickup beneath it, as the checks run after all three
  // have fallen together.
  std::vector<std::pair<ContactProbe*, std::string>> balls;
  for (const auto& [name, tag] : pickups) {
    GameObject* pickup = Place(name, 0);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->tag(), tag);
    const auto boxes = pickup->GetComponentsInChildren<BoxCollider>();
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_TRUE(boxes[0]->isTrigger());
    EXPECT_EQ(boxes[0]->tag(), tag);
    // The box has to be a direct child of the pickup's root; one level deeper, hiding its parent
    // would leave part of the pickup standing.
    EXPECT_EQ(boxes[0]->transform()->parent(), pickup->transform()) << "collecting hides the trigger's parent";
    EXPECT_TRUE(pickup->GetComponentInChildren<MeshRenderer>());
    const float a = glm::radians(angle);
    pickup->transform()->SetPosition({8 * std::sin(a), 0, 8 * std::cos(a)});
    balls.emplace_back(DropBall(angle, 3), tag);
    // A third of a turn between pickups keeps each ball clear of the other two.
    angle += 120;
  }
  for (int f = 0; f < 20; ++f) Engine::Tick(1.0f / 60);
  for (const auto& [probe, tag] : balls) {
    // The whole list is compared, so the trigger must fire exactly once and no other trigger may
    // be touched.
    EXPECT_EQ(probe->triggers, std::vector<std::string>{tag});
    EXPECT_TRUE(probe->collisions.empty());
    EXPECT_LT(probe->transform()->position().y, -2) << tag;
  }
}
}  // namespace

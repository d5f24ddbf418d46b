/*
 * Models the tower's props from primitive solids and tells where each one belongs. A tag leads
 * ForTag to a builder function, whose mesh goes into the asset cache under a key made from the
 * tag, so later requests find it there. SpotOf gives the matching radius, side and scale, which
 * the meshes do not contain. Curved props are modelled around the tower axis and shifted inward by
 * their spot radius, so builder and SpotOf must agree on that radius.
 */
#include "scenes/DecorationMesh.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "platform/core/AssetCache.h"
#include "scenes/TowerContent.h"
#include "scenes/TowerContentMesh.h"

namespace {
using C = Color;
constexpr C kBrick{0.78f, 0.36f, 0.26f, 1};
constexpr C kStone{0.93f, 0.88f, 0.8f, 1};
constexpr C kWood{0.62f, 0.42f, 0.24f, 1};
constexpr C kWoodLight{0.78f, 0.58f, 0.36f, 1};
constexpr C kFrame{0.97f, 0.97f, 0.95f, 1};
constexpr C kGlass{0.55f, 0.8f, 0.98f, 1};
constexpr C kSignYellow{1.0f, 0.82f, 0.1f, 1};
constexpr C kInk{0.1f, 0.1f, 0.12f, 1};
constexpr C kIron{0.32f, 0.33f, 0.36f, 1};
constexpr C kLampGlow{1.0f, 0.9f, 0.5f, 1};
constexpr C kCandyPink{1.0f, 0.45f, 0.7f, 1};
constexpr C kCandyMint{0.45f, 0.92f, 0.8f, 1};
constexpr C kCandyWhite{1.0f, 0.98f, 0.96f, 1};
constexpr C kSpider{0.16f, 0.13f, 0.18f, 1};
constexpr C kSpiderEye{0.95f, 0.15f, 0.15f, 1};
constexpr C kThread{0.9f, 0.9f, 0.92f, 1};
constexpr C kSteel{0.7f, 0.72f, 0.76f, 1};
constexpr C kFruitSkin{0.93f, 0.2f, 0.52f, 1};
constexpr C kFruitLeaf{0.45f, 0.8f, 0.25f, 1};

// Centre line of the props at the rim. The wall's coping reaches 0.38 to either side of it, which
// leaves 0.07 to the piece's outer edge.
constexpr float kOuterSpot = TowerContent::kOuterRadius - 0.45f;
constexpr float kInnerSpot = 5.0f;
constexpr float kPieceCentre = (TowerContent::kInnerRadius + TowerContent::kOuterRadius) * 0.5f;
// Not baked into the meshes: SpotOf reports it, so sizes in the builders are before scaling. The
// 1.3 tall window comes out 2.21 tall.
constexpr float kPropScale = 1.7f;
// Props span a little less than their piece, so they never bridge a seam.
constexpr float kPropSweep = TowerContent::kSlotDegrees - 6;

// Positive angles turn +z towards +x here, +y towards +z in Pitch and +x towards +y in Roll. In a
// product the right factor acts first, so Yaw * Pitch leans a part and then swings it round.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat Roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A point on the ring at angle degrees along the arc and radius r, in the frame of a spot at radius spot.
glm::vec3 OnArc(float degrees, float r, float spot, float y) {
  // Angle 0 at r equal to spot lands on the prop's own origin; subtracting spot moves the tower
  // axis to z = -spot.
  const float a = glm::radians(degrees);
  return {r * std::sin(a), y, r * std::cos(a) - spot};
}

// The first corner points straight up when turn is 0, so a three-sided polygon stands on a flat
// edge.
std::vector<glm::vec2> Polygon(int sides, float radius, float turn = 0) {
  std::vector<glm::vec2> out;
  for (int k = 0; k < sides; ++k) {
    const float a = glm::radians(turn) + 6.28318530718f * k / sides;
    out.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  return out;
}

std::shared_ptr<Mesh> Wall() {
  TowerContentMesh b;
  RingMesh::Params p;
  p.innerRadius = kOuterSpot - 0.3f;
  p.outerRadius = kOuterSpot + 0.3f;
  p.height = 0.9f;
  p.sweepDegrees = kPropSweep;
  p.bevel = 0.06f;
  p.segments = 6;
  // The sector's axis goes to z = -kOuterSpot so that its middle radius passes through the origin;
  // at 0.45 up, half its height, it rests on the piece.
  b.Sector(p, {0, 0.45f, -kOuterSpot}, kBrick);
  // Mortar lines: two thin bands a shade lighter, then a stone coping. A band two pixels tall
  // shows no chamfer, so it has none: square edges take a third of the triangles.
  p.innerRadius -= 0.02f;
  // Widened by 0.02 on both faces so the bands stand proud of the brick instead of sharing its
  // surface. The sweep and segment count carry over from the brick.
  p.outerRadius += 0.02f;
  p.height = 0.05f;
  p.bevel = 0;
  b.Sector(p, {0, 0.32f, -kOuterSpot}, kStone);
  b.Sector(p, {0, 0.62f, -kOuterSpot}, kStone);
  // The parameters still hold the band's values, so the radii are set afresh. The coping overhangs
  // the brick by 0.08 on each face and half a degree at each end, and at 0.88 to 1.02 high it
  // sinks 0.02 into the brick top.
  p.innerRadius = kOuterSpot - 0.38f;
  p.outerRadius = kOuterSpot + 0.38f;
  p.height = 0.14f;
  p.sweepDegrees = kPropSweep + 1;
  p.bevel = 0.04f;
  b.Sector(p, {0, 0.95f, -kOuterSpot}, kStone);
  return b.Build("wall");
}

std::shared_ptr<Mesh> Window() {
  TowerContentMesh b;
  const float w = 1.5f, h = 1.3f, bar = 0.14f, depth = 0.2f;
  b.Box({-w / 2, h / 2, 0}, {bar, h, depth}, kFrame);
  b.Box({w / 2, h / 2, 0}, {bar, h, depth}, kFrame);
  b.Box({0, h - bar / 2, 0}, {w + bar, bar, depth}, kFrame);
  b.Box({0, bar / 2, 0}, {w + bar, bar, depth}, kFrame);
  // Mullions make it read as a window, not a doorway.
  b.Box({0, h / 2, 0}, {bar * 0.6f, h - bar, depth * 0.8f}, kFrame);
  b.Box({0, h / 2, 0}, {w - bar, bar * 0.6f, depth * 0.8f}, kFrame);
  // Fills the opening exactly: 1.36 wide between the side bars and 1.02 high between top and
  // bottom. At 0.06 deep it lies behind the bars on both faces.
  b.Box({0, h / 2, 0}, {w - bar, h - 2 * bar, depth * 0.3f}, kGlass);
  b.Box({0, 0.03f, 0.12f}, {w + 0.4f, 0.06f, 0.3f}, kStone);
  return b.Build("window");
}

std::shared_ptr<Mesh> Fence() {
  TowerContentMesh b;
  const int posts = 4;
  for (int k = 0; k < posts; ++k) {
    // Dividing by posts - 1 puts a post on each end of the sweep, with the inner two at a sixth of
    // it either side of the middle.
    const float a = -kPropSweep / 2 + kPropSweep * k / (posts - 1);
    const glm::vec3 at = OnArc(a, kOuterSpot, kOuterSpot, 0);
    b.Cylinder(at, 0.14f, 1.3f, kWood, glm::quat(1, 0, 0, 0), 10);
    b.Cone(at + glm::vec3(0, 1.3f, 0), 0.15f, 0.2f, kWood, glm::quat(1, 0, 0, 0), 10);
  }
  for (int k = 0; k + 1 < posts; ++k) {
    const float a0 = -kPropSweep / 2 + kPropSweep * k / (posts - 1);
    const float a1 = -kPropSweep / 2 + kPropSweep * (k + 1) / (posts - 1);
    const glm::vec3 p0 = OnArc(a0, kOuterSpot, kOuterSpot, 0), p1 = OnArc(a1, kOuterSpot, kOuterSpot, 0);
    // Rails are straight chords between post centres, so their ends are buried in the posts.
    const glm::vec3 mid = (p0 + p1) * 0.5f, along = p1 - p0;
    // The angle is measured from +x towards +z, while a positive Yaw turns +x towards -z; hence
    // the minus sign where the rail is placed.
    const float yaw = glm::degrees(std::atan2(along.z, along.x));
    for (const float y : {0.45f, 0.95f})
      b.Box(mid + glm::vec3(0, y, 0), {glm::length(along), 0.16f, 0.1f}, kWoodLight, Yaw(-yaw));
  }
  return b.Build("fence");
}

std::shared_ptr<Mesh> WarningLabel() {
  TowerContentMesh b;
  b.Cylinder({0, 0, 0}, 0.07f, 1.1f, kIron, glm::quat(1, 0, 0, 0), 10);
  const glm::mat4 sign = glm::translate(glm::mat4(1), {0, 1.45f, 0.06f});
  b.Prism(Polygon(3, 0.62f), 0.06f, sign, kInk);
  // Smaller, so the black triangle remains as a border, and 0.02 deeper, so the yellow face does
  // not coincide with the black one.
  b.Prism(Polygon(3, 0.5f), 0.08f, sign, kSignYellow);
  // The exclamation mark stands a hair in front of the yellow face.
  b.Box({0, 1.5f, 0.11f}, {0.07f, 0.28f, 0.02f}, kInk);
  b.Box({0, 1.27f, 0.11f}, {0.07f, 0.07f, 0.02f}, kInk);
  // Hazard stripes on the base.
  for (int k = 0; k < 3; ++k) b.Box({0, 0.2f + 0.18f * k, 0}, {0.16f, 0.09f, 0.16f}, k % 2 ? kInk : kSignYellow);
  return b.Build("warning labels");
}

std::shared_ptr<Mesh> Candy() {
  TowerContentMesh b;
  // A lollipop with a swirl of rings, and a wrapped sweet at its foot.
  const glm::vec3 stick{-0.45f, 0, 0};
  b.Cylinder(stick, 0.05f, 1.0f, kCandyWhite, glm::quat(1, 0, 0, 0), 8);
  const float radii[] = {0.55f, 0.44f, 0.33f, 0.22f, 0.11f};
  for (int k = 0; k < 5; ++k) {
    // Each smaller disc sits 0.012 further forward and is 0.012 thicker than the last, so its face
    // clears the one behind and only a ring of that one stays visible.
    const glm::mat4 m = glm::translate(glm::mat4(1), stick + glm::vec3(0, 1.45f, 0.0f + 0.012f * k));
    b.Prism(Polygon(20, radii[k]), 0.18f + 0.012f * k, m, k % 2 ? kCandyWhite : kCandyPink);
  }
  const glm::vec3 sweet{0.45f, 0.22f, 0.1f};
  b.Ellipsoid(sweet, {0.3f, 0.22f, 0.22f}, kCandyMint);
  // The roll points the cone's tip along +x, away from the sweet. Its base starts at 0.26, inside
  // the 0.3 half-width, so no gap shows.
  b.Cone(sweet + glm::vec3(0.26f, 0, 0), 0.16f, 0.25f, kCandyMint, Roll(-90), 10);
  b.Cone(sweet - glm::vec3(0.26f, 0, 0), 0.16f, 0.25f, kCandyMint, Roll(90), 10);
  return b.Build("candy");
}

std::shared_ptr<Mesh> MinerLamp() {
  TowerContentMesh b;
  b.Cylinder({0, 0, 0}, 0.08f, 1.5f, kWood, glm::quat(1, 0, 0, 0), 10);
  b.Box({0, 1.5f, 0.22f}, {0.08f, 0.08f, 0.5f}, kWood);
  const glm::vec3 lamp{0, 1.18f, 0.42f};
  b.Cylinder(lamp + glm::vec3(0, 0.25f, 0), 0.02f, 0.25f, kIron, glm::quat(1, 0, 0, 0), 6);
  b.Ellipsoid(lamp, {0.14f, 0.2f, 0.14f}, kLampGlow);
  b.Cylinder(lamp - glm::vec3(0, 0.24f, 0), 0.17f, 0.06f, kIron, glm::quat(1, 0, 0, 0), 12);
  b.Cone(lamp + glm::vec3(0, 0.17f, 0), 0.19f, 0.12f, kIron, glm::quat(1, 0, 0, 0), 12);
  for (int k = 0; k < 4; ++k) {
    // Cage bars on the diagonals, 0.15 out against the globe's 0.14 radius. They run from 0.97 to
    // 1.39 high, which ends them inside the base plate and the cap.
    const float a = glm::radians(45.0f + 90.0f * k);
    b.Box(lamp + glm::vec3(0.15f * std::sin(a), 0, 0.15f * std::cos(a)), {0.03f, 0.42f, 0.03f}, kIron);
  }
  return b.Build("miner lamp");
}

std::shared_ptr<Mesh> Zhizhu() {
  TowerContentMesh b;
  const float drop = 2.2f;
  // Cylinders grow upwards from their base, so starting at -drop brings the thread's top to the
  // underside of the piece at y = 0.
  b.Cylinder({0, -drop, 0}, 0.015f, drop, kThread, glm::quat(1, 0, 0, 0), 4);
  // The body's top is at -2.17, so the thread, ending at -2.2, runs 0.03 into it.
  const glm::vec3 body{0, -drop - 0.25f, 0};
  b.Ellipsoid(body, {0.32f, 0.28f, 0.38f}, kSpider);
  const glm::vec3 head = body + glm::vec3(0, -0.05f, 0.38f);
  b.Ellipsoid(head, {0.18f, 0.16f, 0.16f}, kSpider);
  for (const float side : {-1.0f, 1.0f}) {
    b.Ellipsoid(head + glm::vec3(side * 0.08f, 0.06f, 0.13f), {0.045f, 0.045f, 0.03f}, kSpiderEye);
    for (int k = 0; k < 4; ++k) {
      // Each leg goes up and out, then bends down: two thin boxes per leg.
      const float fan = -45.0f + 30.0f * k;
      // The fan angles are -45, -15, 15 and 45. On the +x side they give yaws of 135, 105, 75 and
      // 45, from backwards to forwards, and side mirrors them for the other four legs.
      const glm::quat turn = Yaw(side * (90 - fan));
      const glm::vec3 out = turn * glm::vec3(0, 0, 1);
      const glm::vec3 knee = body + out * 0.55f + glm::vec3(0, 0.2f, 0);
      b.Box((body + knee) * 0.5f, {0.05f, 0.05f, 0.62f}, kSpider, turn * Pitch(20));
      b.Box(knee + out * 0.15f + glm::vec3(0, -0.25f, 0), {0.045f, 0.045f, 0.6f}, kSpider, turn * Pitch(-60));
    }
  }
  return b.Build("zhizhu");
}

std::shared_ptr<Mesh> Chenshi() {
  TowerContentMesh b;
  RingMesh::Params p;
  p.innerRadius = TowerContent::kInnerRadius + 0.2f;
  p.outerRadius = kInnerSpot + 0.8f;
  p.height = 0.22f;
  p.sweepDegrees = kPropSweep + 2;
  p.bevel = 0.07f;
  p.segments = 6;
  // SpotOf repeats this middle radius for the tag. Change the radii in both places, or the slab
  // shifts along its piece.
  const float centre = (p.innerRadius + p.outerRadius) * 0.5f;
  b.Sector(p, {0, 0.11f, -centre}, Colors::white);
  return b.Build("chenshi");
}

std::shared_ptr<Mesh> Fail0() {
  TowerContentMesh b;
  // Steel spikes over the whole hazard piece, staggered row by row.
  const float rows[] = {3.4f, 4.6f, 5.8f, 7.0f, 8.2f, 9.4f};
  for (int r = 0; r < 6; ++r) {
    const int across = r < 2 ? 2 : 3;
    for (int k = 0; k < across; ++k) {
      const float span = kPropSweep - 4;
      // Odd rows move a quarter step along. With three across, even rows stand at 0, 0.44 and 0.89
      // of the span and odd ones at 0.11, 0.56 and 1, so the divisor across - 0.75 keeps the last
      // spike on the far edge.
      const float a = across == 1 ? 0 : -span / 2 + span * (k + (r % 2) * 0.25f) / (across - 0.75f);
      b.Cone(OnArc(a, rows[r], kPieceCentre, 0), 0.24f, 0.55f, kSteel, glm::quat(1, 0, 0, 0), 10);
    }
  }
  return b.Build("Fail_0");
}

std::shared_ptr<Mesh> Dragonfruit() {
  TowerContentMesh b;
  // Centre at 0.42 with a half-height of 0.45, so the fruit sinks 0.03 into the piece rather than
  // touching it at a point.
  const glm::vec3 fruit{0, 0.42f, 0};
  b.Ellipsoid(fruit, {0.38f, 0.45f, 0.38f}, kFruitSkin);
  // Scales: green-tipped leaves curling up around the fruit.
  for (int ring = 0; ring < 2; ++ring) {
    for (int k = 0; k < 6; ++k) {
      const float yaw = 60.0f * k + 30.0f * ring;
      // The lower ring leans out 55 degrees from upright and the upper one 30, turned half a step
      // so its leaves fall between those below.
      const glm::quat q = Yaw(yaw) * Pitch(55 - 25 * ring);
      const glm::vec3 at = fruit + Yaw(yaw) * glm::vec3(0, -0.1f + 0.3f * ring, 0.3f - 0.05f * ring);
      b.Cone(at, 0.09f, 0.32f, kFruitLeaf, q, 8);
    }
  }
  b.Cone(fruit + glm::vec3(0, 0.38f, 0), 0.12f, 0.25f, kFruitLeaf, glm::quat(1, 0, 0, 0), 8);
  return b.Build("dragonfruit");
}

using Builder = std::shared_ptr<Mesh> (*)();
// Keys are views of string literals, which outlive the map. A new tag needs an entry here, one in
// Tags and a branch in SpotOf; without the branch its radius is 0.
const std::map<std::string_view, Builder>& Builders() {
  static const std::map<std::string_view, Builder> builders = {
      {"wall", Wall},    {"window", Window},           {"fence", Fence},   {"warning labels", WarningLabel},
      {"candy", Candy},  {"miner lamp", MinerLamp},    {"zhizhu", Zhizhu}, {"chenshi", Chenshi},
      {"Fail_0", Fail0}, {"dragonfruit", Dragonfruit},
  };
  return builders;
}
}  // namespace

const std::vector<std::string_view>& DecorationMesh::Tags() {
  static const std::vector<std::string_view> tags = {
      "wall", "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu", "chenshi", "Fail_0", "dragonfruit"};
  return tags;
}

std::shared_ptr<Mesh> DecorationMesh::ForTag(std::string_view tag) {
  const std::string key = "mesh:decoration/" + std::string(tag);
  if (auto kept = AssetCache::Find<Mesh>(key)) return kept;
  auto b = Builders().find(tag);
  // An unknown tag leaves before Keep, so no null mesh is stored under its key.
  if (b == Builders().end()) return nullptr;
  return AssetCache::Keep(key, b->second());
}

DecorationMesh::Spot DecorationMesh::SpotOf(std::string_view tag) {
  // Both already follow the ring's curve at full size; scaling would enlarge their radius and take
  // them off it.
  if (tag == "wall" || tag == "fence") return {kOuterSpot, false};
  if (tag == "window" || tag == "warning labels" || tag == "miner lamp") return {kOuterSpot, false, kPropScale};
  if (tag == "candy" || tag == "dragonfruit") return {kInnerSpot, false, kPropScale};
  // Scaled by 1.7, the 2.2 thread reaches 3.74 below the piece.
  if (tag == "zhizhu") return {kInnerSpot + 0.3f, true, kPropScale};
  if (tag == "chenshi") return {(TowerContent::kInnerRadius + 0.2f + kInnerSpot + 0.8f) * 0.5f, false};
  if (tag == "Fail_0") return {kPieceCentre, false};
  return {};
}

#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>

#include "bot/AutoPlay.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/OutcomeScreenNames.h"
#include "play/mc.h"
#include "scenes/FirstReviveGuideContent.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
// Room kept between the ball and a piece's edge, on top of the ball's own
// half-width: the tower turns two frames after the finger moves, and piece
// seams and bevels are not worth shaving.
constexpr float kEdgeMargin = 2.5f;
// Extra room the bot goes on turning for, so the ball drops well inside a gap: each degree of
// room up to kComfort is worth a little more than the degree of turn it costs.
constexpr float kComfort = 4;
constexpr float kComfortWeight = 1.25f;
// A direction that lands on a plain piece costs this many degrees of turn more than one that drops through.
constexpr float kLandingCost = 1000;
// Each degree the tower will have to turn again, between this layer and the gap of the layer
// after, costs as much as a degree now: the time for a turn shrinks as the ball speeds up.
// A finger move turns the pieces in the physics step after next, so the ball must still be clear of
// the layer after one more step; one step more for safety.
constexpr float kLookaheadFrames = 2;
// The share of Base's per-frame drag cap the bot uses, so no move is cut short and misread.
constexpr float kDragCapShare = 0.95f;
// The finger keeps this share of the screen width clear of either edge, and goes back to the
// middle while the ball meets a layer when it has strayed more than kRecentreShare from it.
constexpr float kEdgeShare = 0.05f;
constexpr float kRecentreShare = 0.05f;
// Turns smaller than this are not worth a finger move.
constexpr float kDeadband = 0.25f;

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
float Wrap180(float a) {
  a = Wrap360(a + 180.0f);
  return a - 180.0f;
}
// Direction of a point about the vertical axis, in degrees: +z is 0, +x is 90,
// the sense in which a positive turn of the tower about y carries its pieces.
float Yaw(const glm::vec3& p) { return glm::degrees(std::atan2(p.x, p.z)); }
int BinOf(float degrees) {
  return std::clamp(static_cast<int>(Wrap360(degrees) / AutoPlayer::kBinDegrees), 0, AutoPlayer::kBins - 1);
}
float AngleOf(int bin) { return (static_cast<float>(bin) + 0.5f) * AutoPlayer::kBinDegrees; }

// Distance, around the circle, from every bin to the nearest marked one:
// two laps each way carry a distance across the wrap.
// The bins wrap by a comparison instead of a division: this runs for every layer the bot looks at.
void Spread(std::array<float, AutoPlayer::kBins>& d) {
  constexpr int n = AutoPlayer::kBins;
  for (int i = 1; i < 2 * n; ++i) {
    const int k = i < n ? i : i - n;
    const int before = k == 0 ? n - 1 : k - 1;
    d[static_cast<std::size_t>(k)] =
        std::min(d[static_cast<std::size_t>(k)], d[static_cast<std::size_t>(before)] + AutoPlayer::kBinDegrees);
  }
  for (int i = 2 * n - 2; i >= 0; --i) {
    const int k = i < n ? i : i - n;
    const int after = k == n - 1 ? 0 : k + 1;
    d[static_cast<std::size_t>(k)] =
        std::min(d[static_cast<std::size_t>(k)], d[static_cast<std::size_t>(after)] + AutoPlayer::kBinDegrees);
  }
}

void Mark(std::array<float, AutoPlayer::kBins>& d, const AutoPlayer::Arc& arc) {
  // Every bin the arc touches, so a piece is never thinner on the map than on the ring.
  const int first = BinOf(arc.from);
  const int last = static_cast<int>(std::floor((Wrap360(arc.from) + arc.to - arc.from) / AutoPlayer::kBinDegrees));
  const int count = std::min(AutoPlayer::kBins, last - first + 1);
  for (int i = 0; i < count; ++i) d[static_cast<std::size_t>((first + i) % AutoPlayer::kBins)] = 0;
}
}  // namespace

AutoPlayer::RingMap AutoPlayer::MapOf(const std::vector<Arc>& arcs, bool finish) {
  RingMap map;
  map.finish = finish;
  constexpr float kFar = 1000;
  map.toSolid.fill(kFar);
  map.toHazard.fill(kFar);
  for (const Arc& arc : arcs) {
    Mark(map.toSolid, arc);
    if (arc.hazard) Mark(map.toHazard, arc);
  }
  Spread(map.toSolid);
  Spread(map.toHazard);
  return map;
}

void AutoPlayer::OpenDirections(const RingMap& after, float need, Directions& out) {
  out.fill(0);
  if (after.finish) return;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = after.toSolid[i] >= need ? 0 : 1000;
  Spread(out);
}

bool AutoPlayer::PickTarget(const RingMap& next, const RingMap* after, float ball, float halfWidth, float& target) {
  Directions toOpenAfter{};
  if (after) OpenDirections(*after, halfWidth + kEdgeMargin, toOpenAfter);
  return PickTargetWith(next, &toOpenAfter, ball, halfWidth, target);
}

bool AutoPlayer::PickTargetWith(const RingMap& next, const Directions* toOpenAfter, float ball, float halfWidth,
                                float& target) {
  if (next.finish) {
    target = Wrap360(ball);
    return true;
  }
  const float need = halfWidth + kEdgeMargin;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < kBins; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const float solid = next.toSolid[at];
    float cost;
    if (solid >= need) {
      cost = -kComfortWeight * std::min(solid - need, kComfort);
    } else if (next.toHazard[at] >= need) {
      cost = kLandingCost - kComfortWeight * std::min(next.toHazard[at] - need, kComfort);
    } else {
      continue;
    }
    const float angle = AngleOf(i);
    cost += std::fabs(Wrap180(angle - ball));
    cost += toOpenAfter ? (*toOpenAfter)[at] : 0.0f;
    if (cost < best) {
      best = cost;
      target = angle;
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

bool AutoPlayer::PickHazard(const RingMap& next, float ball, float& target) {
  if (next.finish) return false;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < kBins; ++i) {
    if (next.toHazard[static_cast<std::size_t>(i)] > 0) continue;
    const float angle = AngleOf(i);
    const float turn = std::fabs(Wrap180(angle - ball));
    if (turn < best) {
      best = turn;
      target = angle;
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

AutoPlayer::LayerView AutoPlayer::Look(const Base& base, GameObject& layer) {
  LayerView view;
  view.layer = &layer;
  // The tower root's inverse once per layer, each piece's matrix once per piece, not once per corner.
  const glm::mat4 toTower = glm::inverse(base.transform()->localToWorldMatrix());
  std::vector<Arc> arcs;
  bool finish = layer.CompareTag("Finish");
  view.top = -std::numeric_limits<float>::infinity();
  view.bottom = std::numeric_limits<float>::infinity();
  for (Transform* child : layer.transform()->children()) {
    GameObject* piece = child->gameObject();
    if (!piece->activeInHierarchy()) continue;
    const Collider* collider = piece->GetComponent<Collider>();
    const MeshFilter* filter = piece->GetComponent<MeshFilter>();
    if (!collider || !collider->enabled() || collider->isTrigger() || !filter || !filter->sharedMesh()) continue;
    if (piece->CompareTag("Finish")) finish = true;
    const glm::mat4& toWorld = child->localToWorldMatrix();
    const auto inTower = [&toTower](const glm::vec3& world) { return glm::vec3(toTower * glm::vec4(world, 1)); };
    const float centre = Yaw(inTower(glm::vec3(toWorld * glm::vec4(filter->sharedMesh()->bounds().center, 1))));
    float lo = 0, hi = 0;
    for (const glm::vec3& v : filter->sharedMesh()->vertices()) {
      const glm::vec3 world(toWorld * glm::vec4(v, 1));
      view.top = std::max(view.top, world.y);
      view.bottom = std::min(view.bottom, world.y);
      const float off = Wrap180(Yaw(inTower(world)) - centre);
      lo = std::min(lo, off);
      hi = std::max(hi, off);
    }
    arcs.push_back({Wrap360(centre + lo), Wrap360(centre + lo) + (hi - lo), piece->CompareTag("Fail")});
    view.solid = true;
  }
  view.map = MapOf(arcs, finish);
  return view;
}

AutoPlayer::LayerView* AutoPlayer::View(Base& base, int index, std::vector<std::shared_ptr<LayerView>>& kept) {
  if (index < 0 || index >= static_cast<int>(base.platforms.size())) return nullptr;
  GameObject* layer = base.platforms[static_cast<std::size_t>(index)].get();
  if (!layer) return nullptr;
  for (const auto& v : kept)
    if (v->layer == layer) return v.get();
  for (auto& v : views_)
    if (v && v->layer == layer) {
      kept.push_back(std::move(v));
      return kept.back().get();
    }
  kept.push_back(std::make_shared<LayerView>(Look(base, *layer)));
  return kept.back().get();
}

// Whether Base takes tower input now: outside these moments a held finger would only be misread later.
bool AutoPlayer::Playing(const mc* ball) const {
  return ball && mc::stat == mc::PLAYING && ball->isActive && Base::TakesInput();
}

void AutoPlayer::Update() {
  Base* base = Base::Instance();
  mc* ball = mc::Instance();
  if (!base || !Playing(ball) || base->platforms.size() < 2) {
    Release();
    if (ball) PressOnward(*ball);
    return;
  }
  button_ = nullptr;
  const float width = static_cast<float>(std::max(1, Input::screenWidth()));
  const float height = static_cast<float>(std::max(1, Input::screenHeight()));
  if (!fingerDown_) {
    // A finger lifted last frame goes down again only now: a press and a release never share a frame.
    if (Time::frameCount() > fingerFrame_) Press(width, height);
    return;
  }
  // Moves wait until the press has reached the input state, so Base reads them as a drag.
  if (!Input::GetMouseButton(0)) return;
  Steer(*base, *ball);
}

float AutoPlayer::BallRadius(const mc& ball) {
  const auto* sphere = ball.GetComponent<SphereCollider>();
  if (!sphere) return 0.5f;
  const glm::vec3 s = ball.transform()->lossyScale();
  return sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void AutoPlayer::Steer(Base& base, mc& ball) {
  if (!(base.rotateSpeed > 0) || !(base.maxRotSpeed > 0)) {
    if (!toldNoSpeed_)
      Debug::LogWarning("AutoPlayer: the tower's rotateSpeed or maxRotSpeed is not positive; the bot cannot turn it");
    toldNoSpeed_ = true;
    return;
  }
  std::vector<std::shared_ptr<LayerView>> kept;
  kept.reserve(2);
  const LayerView* next = View(base, ball.currentPlayformId, kept);
  LayerView* after = View(base, ball.currentPlayformId + 1, kept);
  views_ = std::move(kept);
  if (!next || !next->solid) return;

  const glm::vec3 p = ball.transform()->position();
  const float radius = BallRadius(ball);
  const auto* body = ball.GetComponent<Rigidbody>();
  const float fall = body ? std::max(0.0f, -body->velocity().y) : 0;
  const float reach = fall * Time::deltaTime() * kLookaheadFrames + 0.25f;
  const float width = static_cast<float>(std::max(1, Input::screenWidth()));
  // Once the ball is about to meet the layer, turning could only sweep a piece into it from the
  // side. The finger uses the pause to go back to the middle, so the next turn has room either way.
  if (p.y - radius - reach < next->top && p.y + radius > next->bottom) {
    if (std::fabs(fingerX_ - width / 2) > width * kRecentreShare) Release();
    return;
  }

  const float axis = std::hypot(p.x, p.z);
  const float halfWidth = axis > radius ? glm::degrees(std::asin(radius / axis)) : 90.0f;
  // The drag Base has not applied yet turns the tower too. In the frame the press lands, Base's
  // last pointer x may still be the old finger's until its own frame step has run.
  const float applied = Input::GetMouseButtonDown(0) ? Input::mousePosition().x : base.startPosX;
  const float pending = -(fingerX_ - applied) / width * base.rotateSpeed;
  const float ballNow = Yaw(base.transform()->InverseTransformPoint(p)) - pending;
  float target = 0;
  const bool aimed = AutoPlay::seekHazard && PickHazard(next->map, ballNow, target);
  const Directions* toOpenAfter = nullptr;
  if (!aimed && after && after->solid) {
    const float need = halfWidth + kEdgeMargin;
    if (after->openNeed != need) {
      OpenDirections(after->map, need, after->toOpen);
      after->openNeed = need;
    }
    toOpenAfter = &after->toOpen;
  }
  if (!aimed && !PickTargetWith(next->map, toOpenAfter, ballNow, halfWidth, target)) return;
  // Turning the tower by +d moves the ball by -d in the tower's frame.
  TurnBy(base, Wrap180(ballNow - target));
}

void AutoPlayer::TurnBy(const Base& base, float degrees) {
  if (std::fabs(degrees) < kDeadband) return;
  const float width = static_cast<float>(std::max(1, Input::screenWidth()));
  const float maxStep = base.maxRotSpeed * kDragCapShare;
  // Base turns the tower by -rotateSpeed for a drag of one screen width to the right.
  const float dx = std::clamp(-degrees / base.rotateSpeed * width, -maxStep, maxStep);
  // At the screen's edge the finger turns what it still can, then lifts to start again in the middle.
  const float to = std::clamp(fingerX_ + dx, width * kEdgeShare, width * (1 - kEdgeShare));
  if (std::fabs(to - fingerX_) < 0.5f) {
    Release();
    return;
  }
  fingerX_ = to;
  ScriptedInput::MoveTo(fingerX_, static_cast<float>(std::max(1, Input::screenHeight())) / 2);
}

void AutoPlayer::Press(float width, float height) {
  fingerX_ = width / 2;
  ScriptedInput::Press(fingerX_, height / 2);
  fingerDown_ = true;
  fingerFrame_ = Time::frameCount();
}

// Lifted where it last moved to, in a frame with no movement, so the release leaves no spin behind.
void AutoPlayer::Release() {
  if (!fingerDown_) return;
  ScriptedInput::Release();
  fingerDown_ = false;
  fingerFrame_ = Time::frameCount();
}

void AutoPlayer::OnDisable() { Release(); }

namespace {
GameObject* ShownButton(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  const auto* button = object->GetComponent<Button>();
  return button && button->enabled() && button->interactable() ? object : nullptr;
}

// The first object of that name under t, depth first: screens keep their buttons at different depths.
Transform* FindDeep(Transform* t, std::string_view name) {
  for (Transform* child : t->children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindDeep(child, name)) return found;
  }
  return nullptr;
}

GameObject* ShownChild(const Ref<GameObject>& panel, const char* name) {
  GameObject* p = panel.get();
  if (!p || !p->activeInHierarchy()) return nullptr;
  Transform* child = FindDeep(p->transform(), name);
  return child ? ShownButton(child->gameObject()) : nullptr;
}
}  // namespace

GameObject* AutoPlayer::OnwardButton(const mc& ball) {
  // A box above the screens takes every press, the ad box above all: it waits for an ad that never
  // comes here, so it is closed; then a question is declined, a notice closed.
  if (const UI* ui = UI::Instance()) {
    if (ui->ADBox && ui->ADBox->activeInHierarchy()) {
      Transform* close = FindDeep(ui->ADBox->transform(), "Close");
      return close ? ShownButton(close->gameObject()) : nullptr;
    }
    if (ui->messagebox && ui->messagebox->activeInHierarchy()) {
      if (GameObject* no = ShownButton(ui->messageNo ? ui->messageNo->gameObject() : nullptr)) return no;
      return ShownButton(ui->messageClose.get());
    }
  }
  // The first-revive guide lies over the fail screen's Retry: the bot declines it, as it declines revives.
  if (GameObject* decline = ShownChild(ball.restartMenu2, FirstReviveGuideContent::kDecline)) return decline;
  if (GameObject* retry = ShownChild(ball.restartMenu2, OutcomeScreenNames::kRetryButton)) return retry;
  if (GameObject* next = ShownChild(ball.finishMenu, OutcomeScreenNames::kNextButton)) return next;
  return ShownChild(ball.completeOne, OutcomeScreenNames::kContinueButton);
}

// A tap in the middle of the button, as the player's finger would give it: down in one frame, up in the next.
void AutoPlayer::PressOnward(const mc& ball) {
  GameObject* button = OnwardButton(ball);
  if (button != button_.get()) {
    button_ = button;
    buttonFor_ = 0;
  }
  if (!button) return;
  buttonFor_ += Time::unscaledDeltaTime();
  if (buttonFor_ < kButtonDelay || fingerDown_ || Time::frameCount() <= fingerFrame_) return;
  const auto* rt = dynamic_cast<const RectTransform*>(button->transform());
  if (!rt) return;
  const Rect r = rt->worldRect();
  ScriptedInput::Press(r.x + r.width / 2, r.y + r.height / 2);
  fingerDown_ = true;
  fingerFrame_ = Time::frameCount();
  buttonFor_ = kButtonDelay - kButtonRetry;
}

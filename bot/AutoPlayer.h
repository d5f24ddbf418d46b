#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Base;
class mc;

// The hands of the --autoplay bot. While a level is in play it keeps a
// finger on the screen and turns the tower with it through the same pointer
// input a player's drag feeds, so that before the ball reaches the next layer
// a gap (or, failing that, a plain piece) lies under it, never a hazard.
// Once the attempt has ended it presses on through the fail and win screens
// (Retry, which declines the revive offers, Continue, Next), declines any
// question box and closes notices and the ad box, tapping each button where
// it stands on screen. AutoPlay starts the level.
class AutoPlayer : public ComponentOf<AutoPlayer> {
 public:
  // Resolution of the ring map, in degrees.
  static constexpr float kBinDegrees = 0.5f;
  static constexpr int kBins = static_cast<int>(360 / kBinDegrees);

  // What stands in one layer around the column, as angular distances in
  // degrees from each direction of the tower's own frame to the nearest solid
  // piece and to the nearest hazard (0 inside one), so a ball of any width can
  // be tested against it. A finish layer is all goal.
  struct RingMap {
    std::array<float, kBins> toSolid{};
    std::array<float, kBins> toHazard{};
    bool finish = false;
  };
  // One piece's reach around the column, in degrees of the tower's frame
  // (from <= to, from in [0, 360)).
  struct Arc {
    float from = 0;
    float to = 0;
    bool hazard = false;
  };

  // The map of a layer from its pieces' arcs.
  static RingMap MapOf(const std::vector<Arc>& arcs, bool finish);
  // The ball direction (tower frame) to aim for: the cheapest turn from
  // `ball` that puts a gap of `next` under a ball of angular half-width
  // `halfWidth`, else a plain piece, counting also the turn still needed from
  // there to a gap of `after` (may be null). Returns false when `next` offers neither.
  static bool PickTarget(const RingMap& next, const RingMap* after, float ball, float halfWidth, float& target);
  // The nearest ball direction (tower frame) that lands the ball's centre on a hazard of `next`;
  // false when `next` has none.
  static bool PickHazard(const RingMap& next, float ball, float& target);

  // Seconds a button must have been on screen before the bot taps it: long
  // enough to read it, and for the level advance behind a win screen to run.
  static constexpr float kButtonDelay = 0.6f;
  // Seconds before a button that is still shown after a tap is tapped again.
  static constexpr float kButtonRetry = 2.0f;

  void Update() override;
  void OnDisable() override;

 private:
  struct LayerView {
    Ref<GameObject> layer;
    RingMap map;
    float top = 0;
    float bottom = 0;
    bool solid = false;
    // How far each direction is from one that drops a ball of the needed room through this layer,
    // kept while the room asked for stays the same (it does while the ball falls straight down).
    float openNeed = -1;
    std::array<float, kBins> toOpen{};
  };
  using Directions = std::array<float, kBins>;

  // The view of tower entry index, from the cache of the last frame when it still shows that layer.
  LayerView* View(Base& base, int index, std::vector<std::shared_ptr<LayerView>>& kept);
  // Distances from each direction to one that drops a ball needing `need` degrees of room through
  // `after`; all 0 for a finish, which is all goal.
  static void OpenDirections(const RingMap& after, float need, Directions& out);
  static bool PickTargetWith(const RingMap& next, const Directions* toOpenAfter, float ball, float halfWidth,
                             float& target);
  static LayerView Look(const Base& base, GameObject& layer);
  bool Playing(const mc* ball) const;
  void Steer(Base& base, mc& ball);
  // Moves the finger so the tower turns by `degrees` (as far as one frame's drag allows).
  void TurnBy(const Base& base, float degrees);
  static float BallRadius(const mc& ball);
  void Press(float width, float height);
  void Release();
  // The button that moves the game on from what is on screen now, if any.
  static GameObject* OnwardButton(const mc& ball);
  void PressOnward(const mc& ball);

  // The layers looked at last frame: a layer's pieces never move on it until it breaks.
  std::vector<std::shared_ptr<LayerView>> views_;
  bool fingerDown_ = false;
  float fingerX_ = 0;
  long fingerFrame_ = 0;
  bool toldNoSpeed_ = false;
  // The onward button on screen, and for how long it has waited for a tap.
  Ref<GameObject> button_;
  float buttonFor_ = 0;
};

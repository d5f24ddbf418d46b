#pragma once
#include <glm/glm.hpp>

class GameObject;

// The ball of the game scene and what hangs on it: the rigid body (vertical
// motion only, swept against thin pieces), collider and physics material,
// the skin models with their effects, the bursts, the effect containers,
// the ball's shadow on the piece under it, the sounds and the level-type scene
// effects (the score and level bar belong to the in-game layer). Also sets the scene's gravity and the
// camera's follow height. The game scene calls Build once.
class BallContent final {
 public:
  // Scene values, tuned together: one bounce at the bounce speed rises about
  // one layer spacing (15), and a fall through five layers takes a little
  // over a second, fast but readable.
  static constexpr float kGravity = -110;
  static constexpr float kStartDrag = 0.35f;
  static constexpr float kFinalDrag = 1.6f;
  // The ball's radius on screen is the collider's 0.5 at this scale.
  static constexpr float kBallScale = 1.816f;
  // Where the ball waits: on the first platform's path, in front of the column.
  static constexpr glm::vec3 kStartPosition{0, 2, -8};
  static constexpr float kCameraYoffset = 14;

  // Builds the ball and its containers into the loading scene; returns the ball.
  static GameObject* Build();
};

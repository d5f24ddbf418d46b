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
  // Scene values, tuned together with the camera's framing (GameScene): the bounce speed of 60 under this
  // gravity makes a quick hop of 0.6 s that rises a little over 8 units, about half a layer spacing, so
  // the whole hop stays in the band of the screen between the top bars and the layers below; a fall
  // through five layers takes under a second.
  static constexpr float kGravity = -200;
  static constexpr float kStartDrag = 0.35f;
  static constexpr float kFinalDrag = 1.6f;
  // The ball's radius on screen is the collider's 0.5 at this scale.
  static constexpr float kBallScale = 1.816f;
  // Where the ball waits: on the first platform's path, in front of the column.
  static constexpr glm::vec3 kStartPosition{0, 2, -8};
  // The camera stays this far above the lowest point the ball has reached.
  static constexpr float kCameraYoffset = 26;

  // Builds the ball and its containers into the loading scene; returns the ball.
  static GameObject* Build();
};

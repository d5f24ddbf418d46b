#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "scenes/BallContent.h"

class Camera;
class GameObject;

// A tower entry's ring as the game camera sees it at a moment. The entry
// "shows a gap on the camera side" when the camera's picture holds an opening
// of the ring that the ball fits through: a stretch of the ball's path, at
// least one ball wide, with no piece under the ball's whole width, every
// point of it nearer the camera than the tower's axis (in front of the
// column, not a notch in the far rim), inside the picture, and hidden neither
// by the column nor by a ring above. That is what a turn of the tower can
// bring under the ball at a glance; a gap behind the axis is one the player
// has to hunt for.
class RingView {
 public:
  // The widest opening in view: its width in whole degrees of the path and the angle of its middle.
  struct Opening {
    int degrees = 0;
    float middle = 0;
  };

  // The colliding pieces of the entry where they stand now.
  explicit RingView(const GameObject& entry);

  float y() const { return y_; }
  // A piece lies over or under that point of the ground plane (x, z).
  bool Covers(glm::vec2 ground) const;
  // No piece under any part of a ball at that angle of its path.
  bool OpenFor(float degrees) const;
  // The widest opening of this ring in view of the camera, with the rings above it.
  Opening WidestShown(const Camera& camera, const std::vector<RingView>& above) const;

  // The point at that angle and distance from the axis: angles count from +z towards +x, as the rings do.
  static glm::vec3 OnPath(float degrees, float radius, float y);
  // Where an opening shows: the top face of the ring on the ball's path.
  glm::vec3 ShownPoint(float degrees) const;
  // One ball width of the path, in whole degrees counted inclusively.
  static int BallWidthDegrees();
  static constexpr float kBallRadius = 0.5f * BallContent::kBallScale;

 private:
  float y_ = 0;
  std::vector<std::array<glm::vec2, 3>> triangles_;
};

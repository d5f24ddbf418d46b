#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/GameObject.h"

class Sprite;

// The reward icon that flies across the screen to its counter: it follows
// m_picMoveCurve from where it was created to m_targetPos, swells once the
// curve's time has run out and is gone 1 s after it started.
class PicMoveByCruve : public ComponentOf<PicMoveByCruve> {
 public:
  // Icon types of init.
  static constexpr int kRevive = 1;
  static constexpr int kSpirit = 2;
  static constexpr int kTicket = 3;

  glm::vec3 m_targetPos{0};
  // Progress (0 to 1) over the curve's time.
  AnimationCurve m_picMoveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  glm::vec3 m_ZeroPos{0};
  glm::vec3 m_DertaPos{0};
  float _f_time = 0;
  std::shared_ptr<Sprite> revive;
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> ticket;

  // Starts the flight from the current position with the picture of the icon type.
  void init(int type);
  void Update() override;
};

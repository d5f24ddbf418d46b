#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Transform;

// The entrance of a panel's children: each grows from nothing to its size
// with a little overshoot, one after another in child order, eased by tweeny.
// Restart plays it again from the start (a new page of levels); it counts
// real seconds, so a paused game does not hold a menu half-drawn.
class PanelEntrance : public ComponentOf<PanelEntrance> {
 public:
  // Seconds each child takes, and between one child's start and the next's.
  float duration = 0.32f;
  float stagger = 0.012f;

  PanelEntrance();
  void OnEnable() override;
  void Update() override;

  // Starts the entrance again from the first child.
  void Restart();
  // Whether every child has reached its size.
  bool finished() const { return finished_; }

 private:
  void Apply();
  float elapsed_ = 0;
  bool finished_ = true;
};

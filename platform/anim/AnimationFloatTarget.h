#pragma once
#include <string_view>

// Implemented by components whose named float properties clips may animate
// (a material's alpha, a fill amount): the clip hands every value to each
// such component on the target object.
class AnimationFloatTarget {
 public:
  virtual ~AnimationFloatTarget() = default;
  // Sets one animated property; false when the component has no such property.
  virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

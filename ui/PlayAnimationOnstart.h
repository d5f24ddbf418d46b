#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animation;

// Plays one clip of an animation when it starts, stopping the others.
class PlayAnimationOnstart : public ComponentOf<PlayAnimationOnstart> {
 public:
  Ref<Animation> m_anim;
  std::string m_name;

  void Start() override;
  void DeclareReferences(References& refs) override;
};

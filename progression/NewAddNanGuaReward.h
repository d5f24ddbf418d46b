#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Sprite;

// The reward-icon pop-ups of the pumpkin rewards: each Add shows the kind's
// icon from the pop-up template as a child of this object; at most three
// stay alive, the oldest going first, and each removes itself when its
// animation ends (HideOnAnimationEnd). Animation events and controls call
// Add; no rule of the game does.
class NewAddNanGuaReward : public ComponentOf<NewAddNanGuaReward> {
 public:
  static constexpr std::size_t kMaxAlive = 3;
  // Sprite entries: boost 0, flash 1, spirit 2, revivemoney 3, frank 4, lihua (and any other name) 5, vampire 6.
  static constexpr int kSprites = 7;

  // The pop-up template; it carries an Image somewhere in its tree.
  Ref<GameObject> popupTemplate;
  // Live pop-ups, oldest first.
  std::vector<Ref<GameObject>> _List;
  // The icon of each kind, by the entries above.
  std::vector<std::shared_ptr<Sprite>> m_SpriteList;

  void DeclareReferences(References& refs) override;

  // The m_SpriteList entry that shows a reward kind.
  static int SpriteIndex(std::string_view spriteName);
  // Shows a pop-up with the icon of that kind.
  void Add(std::string_view spriteName);
  // Forgets a pop-up that is going away by itself.
  void Remove(GameObject* popup);
};

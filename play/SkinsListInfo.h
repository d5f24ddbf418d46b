#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The list of skin models on the object "SkinsList", in skin-id order, and
// the bat form of skin 7. When created it shows the model the player last
// saw (kept by NowSkinIndex; at launch the worn skin "currentSkin") and hands
// that skin to the ball.
class SkinsListInfo : public ComponentOf<SkinsListInfo> {
 public:
  // Name of the object that carries it.
  static constexpr const char* kObjectName = "SkinsList";

  std::vector<Ref<GameObject>> Skins;
  Ref<GameObject> Batman;

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // Shows skin model id in place of the one shown now and hands its effects
  // and animator to the ball; a negative or unknown id changes nothing.
  static void ShowSkin(int id);

 private:
  GameObject* Model(int index) const;
};

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "scenes/SkinContent.h"
#include "scenes/SkinEffects.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
// The copies of skin effects that are out in the scene now, by template name ("Skin13_littlePot").
std::set<std::string> EffectsOut() {
  std::set<std::string> out;
  for (const auto& o : World::objects()) {
    if (!o->activeInHierarchy() || o->name().rfind("Skin", 0) != 0) continue;
    for (const char* field : SkinEffects::kFields)
      if (const auto at = o->name().find(field); at != std::string::npos) out.insert(o->name().substr(0, at) + field);
  }
  return out;
}
}  // namespace

// A new skin chosen in the game scene is the ball that is played: its model
// rides the ball, and the landings leave its own stain and bursts, no other skin's.
TEST(SkinContentSceneTest, ANewSkinChosenIsTheBallThatLandsWithItsOwnEffects) {
  for (int skin : {13, 18}) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    GameSceneHarness::Prepare(0, 11);
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(3);
    Base::UISetSkin(skin);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentSkin), skin);
    UI::Instance()->GamePlay();
    std::set<std::string> seen;
    for (int frame = 0; frame < 240; ++frame) {
      GameSceneHarness::Frames(1);
      for (const std::string& name : EffectsOut()) seen.insert(name);
    }
    ASSERT_EQ(mc::stat, mc::PLAYING);
    auto* info = GameObject::Find(SkinsListInfo::kObjectName)->GetComponent<SkinsListInfo>();
    ASSERT_EQ(info->Skins.size(), static_cast<std::size_t>(SkinContent::kSkinModels));
    for (int other = 0; other < SkinContent::kSkinModels; ++other)
      EXPECT_EQ(info->Skins[static_cast<std::size_t>(other)]->activeSelf(), other == skin) << "model " << other;
    const std::string own = "Skin" + std::to_string(skin);
    EXPECT_TRUE(seen.count(own + "_GloalColor")) << "no stain of its own";
    EXPECT_TRUE(seen.count(own + "_littlePot") || seen.count(own + "_largePot")) << "no landing burst of its own";
    for (const std::string& name : seen) EXPECT_EQ(name.rfind(own + "_", 0), 0u) << name << " played";
    GameSceneHarness::Reset();
  }
}

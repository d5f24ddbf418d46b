/*
 * Checks the reward pop-ups: which icon a reward name selects, how many pop-ups stay at once, and
 * how they go away. Add copies a hidden template, sets the icon's override sprite and appends the
 * copy to _List, so the newest pop-up is at the back and the oldest at the front. The template
 * carries its own short clip and a component that ends the pop-up with it, so frames have to run
 * for the list to empty.
 */
#include "progression/NewAddNanGuaReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/HideOnAnimationEnd.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class NewAddNanGuaRewardTest : public ::testing::Test {
 protected:
  // The list with a hidden half-second pop-up template (an icon one level down) and seven distinct sprites.
  void SetUp() override {
    list = GameObject::CreateWith<RectTransform>("RewardPopups")->AddComponent<NewAddNanGuaReward>();
    GameObject* tpl = GameObject::CreateWith<RectTransform>("Popup", list->transform());
    GameObject::CreateWith<RectTransform>("Icon", tpl->transform())->AddComponent<Image>();
    auto clip = std::make_shared<AnimationClip>("pop", 0.5f);
    clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 0.5f, 100));
    auto* anim = tpl->AddComponent<Animation>();
    anim->AddClip(clip, "pop");
    anim->SetClip(clip);
    auto* hide = tpl->AddComponent<HideOnAnimationEnd>();
    hide->anim = anim;
    hide->strName = "pop";
    tpl->SetActive(false);
    list->popupTemplate = tpl;
    // Each sprite is an object of its own, which lets ShownEntry tell them apart by pointer.
    for (int i = 0; i < NewAddNanGuaReward::kSprites; ++i)
      list->m_SpriteList.push_back(Sprite::Create(std::make_shared<Texture2D>(1 + i, 1)));
  }
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
  // The sprite entry the newest pop-up shows.
  int ShownEntry() const {
    // The icon sits on a child, so it is searched for below the pop-up, inactive objects included.
    // A result of -1 means that the pop-up shows none of the list's sprites.
    const Image* icon = list->_List.back()->GetComponentInChildren<Image>(true);
    for (int i = 0; i < NewAddNanGuaReward::kSprites; ++i)
      if (icon->overrideSprite() == list->m_SpriteList[static_cast<std::size_t>(i)]) return i;
    return -1;
  }

  NewAddNanGuaReward* list = nullptr;
};

// Names are matched exactly: "Boost" with a capital falls back to entry 5, as do an unknown and an
// empty name.
TEST_F(NewAddNanGuaRewardTest, EachKindShowsItsOwnIconAndAnyOtherNameTheFirework) {
  const std::pair<const char*, int> cases[] = {{"boost", 0}, {"flash", 1}, {"spirit", 2},  {"revivemoney", 3},
                                               {"frank", 4}, {"lihua", 5}, {"vampire", 6}, {"pumpkin", 5},
                                               {"Boost", 5}, {"", 5}};
  for (const auto& [name, entry] : cases) {
    SCOPED_TRACE(name);
    list->Add(name);
    EXPECT_EQ(ShownEntry(), entry);
  }
}

TEST_F(NewAddNanGuaRewardTest, AFourthPopupTakesTheOldestAwayAndAFinishedOneLeavesTheList) {
  list->Add("boost");
  // A Ref reads as false once its object is destroyed, so it can be tested after the pop-up is
  // gone, where a plain pointer would dangle.
  Ref<GameObject> first = list->_List.front();
  list->Add("flash");
  list->Add("spirit");
  list->Add("vampire");
  Frames(1);
  EXPECT_FALSE(first) << "destroyed";
  ASSERT_EQ(list->_List.size(), 3u);
  EXPECT_EQ(ShownEntry(), 6);
  // 40 frames at 1/60 are about 0.67 seconds, longer than the half-second clip, so all three
  // remaining pop-ups have finished.
  Frames(40);
  EXPECT_TRUE(list->_List.empty()) << "each removed itself when its clip ended";
}

TEST_F(NewAddNanGuaRewardTest, AShortSpriteListKeepsTheTemplatesPicture) {
  // Leaves entries 0 to 4, while "vampire" needs entry 6. The pop-up still appears, without an
  // override sprite.
  list->m_SpriteList.resize(5);
  list->Add("vampire");
  ASSERT_EQ(list->_List.size(), 1u);
  EXPECT_EQ(list->_List.back()->GetComponentInChildren<Image>(true)->overrideSprite(), nullptr);
}
}  // namespace

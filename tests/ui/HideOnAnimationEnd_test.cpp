/*
 * Checks that a pop-up leaves its score list and is destroyed once its named clip has played out,
 * and that nothing happens to it while the clip has not been started.
 */
#include "ui/HideOnAnimationEnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/NewAddCoreText.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class HideOnAnimationEndTest : public ::testing::Test {
 protected:
  // A pop-up under a score list, with a half-second "pop" clip that does not start by itself.
  void SetUp() override {
    list = GameObject::Create("ScorePopups")->AddComponent<NewAddCoreText>();
    popup = GameObject::Create("Popup", list->transform());
    auto clip = std::make_shared<AnimationClip>("pop", 0.5f);
    clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1, 0.5f, 2));
    anim = popup->AddComponent<Animation>();
    // Otherwise the clip could start without Play(), and the first test would no longer cover one
    // that never starts.
    anim->SetPlayAutomatically(false);
    anim->AddClip(clip);
    auto* hide = popup->AddComponent<HideOnAnimationEnd>();
    hide->anim = anim;
    hide->strName = "pop";
    list->_ListAddScore.emplace_back(popup);
  }
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }

  NewAddCoreText* list = nullptr;
  // Turns false once the object is destroyed, which the last test relies on.
  Ref<GameObject> popup;
  Animation* anim = nullptr;
};

TEST_F(HideOnAnimationEndTest, AClipThatNeverStartsLeavesItsObjectAlone) {
  // 2 s, four times the length of the clip.
  Frames(120);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(list->_ListAddScore.size(), 1u);
}

TEST_F(HideOnAnimationEndTest, APlayedClipTakesItsObjectOutOfTheListAndAway) {
  anim->Play("pop");
  // 10 frames are about 0.17 s of the 0.5 s clip; with the 30 below it is about 0.67 s, past the
  // end.
  Frames(10);
  ASSERT_TRUE(popup) << "still playing";
  EXPECT_TRUE(popup->activeSelf());
  Frames(30);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(list->_ListAddScore.empty());
}
}  // namespace

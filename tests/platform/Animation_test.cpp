/*
 * Plays clips on a small object tree and checks what reaches it. The fixture builds a panel with a
 * child named icon, and one clip whose curves drive the transforms of both and a float on the
 * Fader component, with an event at its end. Tests start the clip, advance time in frames of 1/60
 * s through Frames, and compare the playback state, the pose and the event count. Shutting the
 * engine down after each test keeps objects from reaching the next one.
 */
#include "platform/anim/Animation.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/anim/AnimationFloatTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// A component with an animatable "_Alpha" and an operation for clip events.
class Fader : public ComponentOf<Fader>, public AnimationFloatTarget {
 public:
  Fader() { RegisterOperation("Done", &Fader::Done); }
  // The return value says whether this component owns the property; any other name is declined and
  // leaves alpha untouched.
  bool SetAnimatedFloat(std::string_view property, float value) override {
    if (property != "_Alpha") return false;
    alpha = value;
    return true;
  }
  void Done() { ++done; }
  float alpha = 0;
  int done = 0;
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("panel");
    GameObject::Create("icon", go->transform());
    fader = go->AddComponent<Fader>();
    anim = go->AddComponent<Animation>();
    tap = std::make_shared<AnimationClip>("MainCameraTap", 1.0f);
    // An empty path addresses the object that carries the Animation, and a name addresses a child.
    // The start and end values differ per curve, so a value sent to the wrong place shows: half
    // way they are 5, 2, 45 and 0.5.
    tap->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
    tap->SetCurve("icon", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
    tap->SetCurve("icon", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    tap->SetCurve("", "_Alpha", AnimationCurve::Linear(0, 0, 1, 1));
    tap->AddEvent(1.0f, "Done");
    anim->AddClip(tap);
    anim->AddClip(std::make_shared<AnimationClip>("idle", 2.0f));
  }
  void TearDown() override { Engine::Shutdown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
  }

  GameObject* go = nullptr;
  Fader* fader = nullptr;
  Animation* anim = nullptr;
  std::shared_ptr<AnimationClip> tap;
};

TEST_F(AnimationTest, NormalizedTimeAdvancesAndCurvesDriveTheTree) {
  anim->Play("MainCameraTap");
  // 30 frames of 1/60 s are 0.5 s, half of the one second clip.
  Frames(30);
  EXPECT_NEAR(anim->operator[]("MainCameraTap").normalizedTime(), 0.5f, 1e-3);
  EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.01f);
  Transform* icon = go->transform()->Find("icon");
  EXPECT_NEAR(icon->localScale().y, 2, 0.01f);
  EXPECT_NEAR(icon->localEulerAngles().z, 45, 0.1f);
  EXPECT_NEAR(fader->alpha, 0.5f, 0.01f);
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndRewindsAndFiresItsEventOnce) {
  anim->Play("MainCameraTap");
  // 59 frames stop just short of the end at 1 s and two more pass it, so the check does not depend
  // on rounding at exactly 60.
  Frames(59);
  EXPECT_TRUE(anim->IsPlaying("MainCameraTap"));
  Frames(2);
  EXPECT_FALSE(anim->IsPlaying("MainCameraTap"));
  EXPECT_EQ((*anim)["MainCameraTap"].normalizedTime(), 0);
  // Only the clip's time is rewound; the object keeps the end pose and does not jump back to x =
  // 0.
  EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4);
  EXPECT_EQ(fader->done, 1);
  Frames(30);
  EXPECT_EQ(fader->done, 1);
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
  (*anim)["MainCameraTap"].SetWrapMode(WrapMode::ClampForever);
  anim->Play("MainCameraTap");
  Frames(90);
  EXPECT_TRUE(anim->isPlaying());
  // 90 frames are 1.5 s: the pose is clamped, but the time runs on past 1 and the clip still
  // counts as playing.
  EXPECT_GT((*anim)["MainCameraTap"].normalizedTime(), 1.4f);
  anim->Stop();
  // The component's mode is used by a state whose own mode is Default, so the ClampForever set
  // above has to be taken off the state for Loop to apply.
  anim->SetWrapMode(WrapMode::Loop);
  (*anim)["MainCameraTap"].SetWrapMode(WrapMode::Default);
  anim->Play("MainCameraTap");
  Frames(150);
  EXPECT_TRUE(anim->isPlaying());
  // 150 frames are 2.5 s, so two loops are complete and the third is half way, at x = 5.
  EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.01f);
  EXPECT_EQ(fader->done, 1 + 2);  // once while clamped, then at the end of each full loop
}

TEST_F(AnimationTest, SettingNormalizedTimeMovesPlaybackAndPlayStopsOthers) {
  anim->Play("idle");
  anim->Play("MainCameraTap");
  EXPECT_FALSE(anim->IsPlaying("idle"));
  (*anim)["MainCameraTap"].SetNormalizedTime(0.9f);
  EXPECT_FLOAT_EQ((*anim)["MainCameraTap"].time(), 0.9f);
  // Three frames add 0.05 s to the 0.9 s set by hand.
  Frames(3);
  EXPECT_NEAR((*anim)["MainCameraTap"].normalizedTime(), 0.95f, 1e-3);
  anim->Play("MainCameraTap");  // already playing: keeps its time
  EXPECT_NEAR((*anim)["MainCameraTap"].normalizedTime(), 0.95f, 1e-3);
}

TEST_F(AnimationTest, UnknownClipIsInertAndDefaultClipPlaysWhenEnabled) {
  EXPECT_FALSE(anim->Play("nope"));
  (*anim)["nope"].SetNormalizedTime(0.5f);
  // Indexing an unknown name still gives a state that can be used: writes to it are dropped and
  // its time reads 0.
  EXPECT_EQ((*anim)["nope"].normalizedTime(), 0);
  EXPECT_TRUE(Log::Contains("no clip nope"));

  GameObject* other = GameObject::Create("other");
  // Inactive while it is being set up, so that the clip is already in place when activation
  // enables the component and starts it.
  other->SetActive(false);
  auto* auto_ = other->AddComponent<Animation>();
  auto_->SetClip(tap);
  other->SetActive(true);
  EXPECT_TRUE(auto_->IsPlaying("MainCameraTap"));
}
}  // namespace

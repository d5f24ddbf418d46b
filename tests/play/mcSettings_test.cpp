/*
 * Checks that the two stored switches gate the ball's sounds, its vibrations and the camera shake.
 * The tests run tables of events: for each switch value and event, Fresh rebuilds the whole scene,
 * the event's function acts on the new ball, and the outcome is read from the audio sources, the
 * recorded bridge calls or the log. Fresh must come before any contact or lookup, because it
 * replaces the objects that the helpers reach.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/device/JavaObject.h"
#include "services/AndroidUtil.h"
#include "services/InternalUtil.h"
#include "support/RecordingJavaObject.h"

namespace {
// The ball with sounding clips and a vibration bridge, under the two stored
// switches: "soundsOn" lets its sounds play, "vibrateOn" its vibrations and
// the camera shake.
class McSettingsTest : public McFixture {
 protected:
  void TearDown() override {
    // The recording bridge holds a pointer to calls, a member of this fixture, so the utility that
    // owns it is released before the fixture goes away.
    InternalUtil::Release();
    McFixture::TearDown();
  }

  // The framework has already run SetUp when a test body starts, so each call first tears that
  // state down and then sets it up again. This keeps one case's sounds, combo and contacts out of
  // the next and leaves exactly one set-up state for the final TearDown.
  void Fresh(int soundsOn, int vibrateOn) {
    Engine::Shutdown();
    InternalUtil::Release();
    McFixture::TearDown();
    McFixture::SetUp();
    BuildScene(4);
    ball_->currentPlayformId = 1;
    GiveSoundsClips();
    PlayerPrefs::SetInt(PrefKeys::soundsOn, soundsOn);
    PlayerPrefs::SetInt(PrefKeys::vibrateOn, vibrateOn);
    calls.clear();
    // The cast is to a reference, so an instance of another type throws std::bad_cast instead of
    // yielding a null pointer.
    dynamic_cast<AndroidUtil&>(InternalUtil::Instance())
        .SetJavaObjects(nullptr, nullptr, std::make_unique<RecordingJavaObject>(&calls));
    // Cleared last, so that a later search for "vibrate" sees only what the event itself logged.
    Log::Clear();
  }

  // Entry 5 is the finish only because Fresh builds four layers, giving entries 0 to 5.
  GameObject* FinishSlab() const { return Layer(5)->transform()->GetChild(0)->gameObject(); }

  // A trigger contact with a pickup whose child carries the tagged box.
  void Collect(const char* tag) {
    GameObject* pickup = GameObject::Create("pickup");
    GameObject* trigger = GameObject::Create("trigger", pickup->transform());
    trigger->SetTag(tag);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    ball_->OnTriggerEnter(*box);
  }

  int Vibrations() const {
    int n = 0;
    // Only a start call with exactly these arguments counts; comparing this number with
    // calls.size() therefore reveals any other request.
    for (const auto& [method, args] : calls) n += method == "start" && args == std::vector<int>{20, 0, -1};
    return n;
  }

  std::vector<std::pair<std::string, std::vector<int>>> calls;
};

TEST_F(McSettingsTest, EachSoundOfTheBallPlaysOnlyWithSoundsOn) {
  struct Case {
    const char* event;
    std::function<void()> act;
    // A pointer to member, not to an object: Fresh replaces the ball for each case, so the source
    // is looked up on the current ball after the event.
    Ref<AudioSource> mc::*sound;
  };
  const Case cases[] = {
      {"a landing", [this] { Touch(Piece(1, 0)); }, &mc::splash},
      {"a second landing",
       [this] {
         Touch(Piece(1, 0));
         // Stopping the first splash means the second contact has to start the sound itself;
         // otherwise the first one could still be playing and satisfy the check.
         ball_->splash->Stop();
         Touch(Piece(1, 0));
       },
       &mc::splash},
      {"a pass", [this] { DropBelow(1); }, &mc::pass},
      {"a boost smash", [this] { ball_->ForceDestroy(nullptr, false); }, &mc::pass},
      {"a hazard", [this] { Touch(Piece(1, 1)); }, &mc::death},
      {"the finish",
       [this] {
         ball_->currentPlayformId = 5;
         Touch(FinishSlab());
       },
       &mc::openg},
      {"a coin", [this] { Collect("coin"); }, &mc::gold},
      {"a diamond", [this] { Collect("diamond"); }, &mc::diamond},
      {"a crown", [this] { Collect("crown"); }, &mc::crown},
      {"a pumpkin", [this] { Collect("pumpin"); }, &mc::diamond},
      {"a glass smash",
       [this] {
         // With a combo of 4 the contact smashes the layer, and isGlass selects the sound: 1 gives
         // gbreak, 2 gives sbreak.
         ball_->isGlass = 1;
         ball_->scoreInRow = 4;
         Touch(Piece(1, 0));
       },
       &mc::gbreak},
      {"a stone smash",
       [this] {
         ball_->isGlass = 2;
         ball_->scoreInRow = 4;
         Touch(Piece(1, 0));
       },
       &mc::sbreak},
  };
  for (int soundsOn : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.event << ", soundsOn " << soundsOn);
      Fresh(soundsOn, 0);
      c.act();
      EXPECT_EQ((ball_->*c.sound)->isPlaying(), soundsOn == 1);
      if (soundsOn == 0) {
        // With sounds off every source is checked, so an event that starts a different sound from
        // the listed one fails too.
        for (AudioSource* s : Sounds()) EXPECT_FALSE(s->isPlaying()) << s->name();
      }
    }
  }
}

TEST_F(McSettingsTest, ContactsAndWinsVibrateOnlyWithVibrationOn) {
  struct Case {
    const char* event;
    std::function<void()> act;
    int vibrations;         // vibrate_start (20, 0, -1)
    bool defaultVibration;  // the platform's own, on a failure and a win
  };
  const Case cases[] = {
      {"a landing", [this] { Touch(Piece(1, 0)); }, 1, false},
      {"a smash",
       [this] {
         ball_->scoreInRow = 4;
         Touch(Piece(1, 0));
       },
       1, false},
      {"a hazard", [this] { Touch(Piece(1, 1)); }, 1, true},
      {"the finish: the win and the contact", [this] { Touch(FinishSlab()); }, 2, true},
  };
  for (int vibrateOn : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.event << ", vibrateOn " << vibrateOn);
      Fresh(0, vibrateOn);
      c.act();
      EXPECT_EQ(Vibrations(), vibrateOn ? c.vibrations : 0);
      EXPECT_EQ(calls.size(), static_cast<std::size_t>(Vibrations())) << "nothing else is asked of the bridge";
      // The default vibration is looked for in the log, since it does not pass through the
      // recorded bridge.
      EXPECT_EQ(Log::Contains("vibrate"), vibrateOn && c.defaultVibration);
    }
  }
}

TEST_F(McSettingsTest, TheCameraShakesOnlyWithVibrationOn) {
  for (int vibrateOn : {0, 1}) {
    SCOPED_TRACE(vibrateOn);
    Fresh(1, vibrateOn);
    // The camera is added after Fresh, which shuts the engine down and would take an earlier one
    // with it.
    MainCamera* cam = AddMainCamera();
    ball_->mcshark(3, 0.26f);
    EXPECT_EQ(cam->isshakeCamera, vibrateOn == 1);
    // With vibration off, mcshark must leave shakeTime at the camera's own setShakeTime instead of
    // the 0.26 passed in.
    EXPECT_FLOAT_EQ(cam->shakeTime, vibrateOn ? 0.26f : cam->setShakeTime);
  }
}
}  // namespace

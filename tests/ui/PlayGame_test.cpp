/*
 * Covers the sound switch and the start button that clicks through it. MakeSound builds a Sound
 * that registers itself in Sound::instance, and PlayGame plays its click through that handle if
 * the object still exists. Two preferences are involved: Sound_OnOff decides which icon shows,
 * while soundsOn decides whether a click is heard. Scene changes asked for by a button show after
 * the next tick.
 */
#include "ui/PlayGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/ClassState.h"
#include "support/EmptyScenesTest.h"
#include "ui/Sound.h"

namespace {
class PlayGameTest : public EmptyScenesTest {
 protected:
  void SetUp() override {
    EmptyScenesTest::SetUp();
    Application::SetHeadless(true);
    AudioSystem::Install();
    SceneManager::LoadSceneNow("Scene1");
  }
  // A started Sound with its two icons and a click on its own source.
  static Sound* MakeSound() {
    GameObject* go = GameObject::Create("Sound");
    // The icons, source and clip are set while the object is inactive, and the tick after
    // activation lets the component start.
    go->SetActive(false);
    auto* sound = go->AddComponent<Sound>();
    sound->onSound = GameObject::Create("onSound", go->transform());
    sound->offSound = GameObject::Create("offSound", go->transform());
    sound->source = go->AddComponent<AudioSource>();
    // 4410 samples at 44100 a second last 0.1 s, long enough for isPlaying to be seen right after
    // a press.
    sound->clip = AudioClip::Create("click", std::vector<float>(4410, 0.25f), 1, 44100);
    go->SetActive(true);
    Engine::Tick(1.0f / 60);
    return sound;
  }
};

TEST_F(PlayGameTest, TheSoundSwitchShowsOnOnlyWhenItsOwnKeyIsStoredNonzero) {
  struct Case {
    bool stored;
    int value;
    bool on;
  };
  for (const Case& c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 5, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(c.value) : "missing");
    // A new empty store per case, so no value from the case before is read. Earlier Sound objects
    // stay in the scene, and the instance check below shows that the newest one takes over the
    // handle.
    PlayerPrefs::OpenInMemory();
    if (c.stored) PlayerPrefs::SetInt(PrefKeys::Sound_OnOff, c.value);
    Sound* sound = MakeSound();
    EXPECT_EQ(sound->onSound->activeSelf(), c.on);
    EXPECT_EQ(sound->offSound->activeSelf(), !c.on);
    EXPECT_EQ(Sound::instance.get(), sound);
    // This can fail just for the missing key; in the other cases the test itself stored it.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Sound_OnOff) && !c.stored) << "starting writes nothing";
  }
  Sound* sound = MakeSound();
  // OffConfigSound switches on and OnConfigSound switches off. The icon matches the state here,
  // unlike in the home menu, where offSound is the object shown while sound is on.
  sound->OffConfigSound();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound_OnOff), 1);
  EXPECT_TRUE(sound->onSound->activeSelf());
  sound->OnConfigSound();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound_OnOff), 0);
  EXPECT_TRUE(sound->offSound->activeSelf());
}

TEST_F(PlayGameTest, StartGameClicksWithTheLiveSoundAndGoesToTheNextScene) {
  // Sound_OnOff is left alone, as the click depends on soundsOn.
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 1);
  Sound* sound = MakeSound();
  auto* play = GameObject::Create("Play")->AddComponent<PlayGame>();
  play->StartGame();
  EXPECT_TRUE(sound->source->isPlaying());
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(PlayGameTest, WithItsSoundGoneStartGameIsSilentAndStillGoesOn) {
  MakeSound();
  // Loading another scene destroys the Sound, so both button handlers below run without one.
  // StartGame then moves from scene 2 to scene 3.
  SceneManager::LoadSceneNow("Scene2");
  EXPECT_FALSE(Sound::instance) << "the handle knows its scene is gone";
  auto* play = GameObject::Create("Play")->AddComponent<PlayGame>();
  play->Settings();
  play->StartGame();
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
}

TEST_F(PlayGameTest, TheClickStaysSilentWhileTheGamesSoundsAreOff) {
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 0);
  Sound* sound = MakeSound();
  sound->OnButtonPress();
  EXPECT_FALSE(sound->source->isPlaying());
}
}  // namespace

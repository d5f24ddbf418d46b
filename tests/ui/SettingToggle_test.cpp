/*
 * Checks the reusable on/off switch, which is tied to one preference by its key. A press flips the
 * stored value, changes the icon, and may vibrate or click depending on the key and on the sound
 * setting after the press. Several switches can share a key, and they agree through the store by
 * the next frame. Vibration is observed through log lines, sound through the state of an
 * AudioSource.
 */
#include "ui/SettingToggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"
#include "support/DebugLog.h"

namespace {
// Counts the recent log lines that contain "vibrate", since a headless run has no device to shake.
// The total grows over a test and starts at zero because SetUp clears the log, so a second
// vibration would read 2.
int Vibrations() {
  const auto lines = Log::Recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.find("vibrate") != std::string::npos; }));
}

class SettingToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Application::SetHeadless(true);
    Log::Clear();
    Debug::ClearLog();
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
  }
  // A switch with its two icons, woken with the store as it is.
  static SettingToggle* Make(std::string_view key) {
    GameObject* go = GameObject::Create("Toggle");
    // The key must be set before the switch wakes, because that is when it picks the icon to show.
    go->SetActive(false);
    auto* toggle = go->AddComponent<SettingToggle>();
    toggle->key = std::string(key);
    toggle->onIcon = GameObject::Create("On", go->transform());
    toggle->offIcon = GameObject::Create("Off", go->transform());
    go->SetActive(true);
    return toggle;
  }
  // Both icons are checked, so with both or neither visible OnShown and OffShown are both false.
  static bool OnShown(const SettingToggle& t) { return t.onIcon->activeSelf() && !t.offIcon->activeSelf(); }
  static bool OffShown(const SettingToggle& t) { return !t.onIcon->activeSelf() && t.offIcon->activeSelf(); }
};

TEST_F(SettingToggleTest, APressStoresTheFlippedValueAtOnceAndSwitchesTheIcon) {
  struct Case {
    std::string_view key;
    bool stored;
    int value;
    bool onAfter;
  };
  // Only 1 is on, as the game reads it: a stored 7 shows off and a press turns it on.
  const Case cases[] = {{PrefKeys::soundsOn, true, 1, false},
                        {PrefKeys::soundsOn, true, 0, true},
                        {PrefKeys::soundsOn, false, 0, true},
                        {PrefKeys::vibrateOn, true, 7, true},
                        {PrefKeys::vibrateOn, true, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " stored " + (c.stored ? std::to_string(c.value) : "nothing"));
    // Each case needs an empty store: the second one leaves soundsOn at 1, and the third must find
    // it missing.
    PlayerPrefs::OpenInMemory();
    if (c.stored) PlayerPrefs::SetInt(c.key, c.value);
    SettingToggle* toggle = Make(c.key);
    EXPECT_EQ(OnShown(*toggle), !c.onAfter) << "the icon shows the stored state before the press";
    toggle->Toggle();
    // The fallback 99 makes a press that stored nothing fail whichever value is expected. A stored
    // 7, for example, must read exactly 1 afterwards, not 0 or 8.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, 99), c.onAfter ? 1 : 0);
    EXPECT_EQ(OnShown(*toggle), c.onAfter);
    EXPECT_EQ(OffShown(*toggle), !c.onAfter);
    Engine::Shutdown();
  }
}

TEST_F(SettingToggleTest, SwitchingVibrationOnVibratesOnceAndSwitchingItOffDoesNot) {
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 0);
  SettingToggle* vibrate = Make(PrefKeys::vibrateOn);
  vibrate->Toggle();
  EXPECT_EQ(Vibrations(), 1);
  vibrate->Toggle();
  EXPECT_EQ(Vibrations(), 1) << "switching off is silent";

  // Sound goes from off to on here, the direction in which the vibration switch does vibrate, and
  // the total still has to stay at 1.
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 0);
  Make(PrefKeys::soundsOn)->Toggle();
  EXPECT_EQ(Vibrations(), 1) << "the sound switch never vibrates";
}

TEST_F(SettingToggleTest, SwitchesOfTheSameKeyFollowEachOtherByTheNextFrame) {
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 1);
  SettingToggle* menu = Make(PrefKeys::soundsOn);
  SettingToggle* pause = Make(PrefKeys::soundsOn);
  menu->Toggle();
  // The second switch was not pressed itself, so it needs a frame to pick up the new value from
  // the store.
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(OffShown(*pause));
  pause->Toggle();
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(OnShown(*menu));
}

TEST_F(SettingToggleTest, APressClicksOnlyWhenSoundsAreOnAfterIt) {
  AudioSystem::Install();
  AudioSource* click = GameObject::Create("click")->AddComponent<AudioSource>();
  // The clip lasts 0.1 s and no tick runs in this test, so a click once started is still playing
  // when it is checked.
  click->SetClip(AudioClip::Create("click", std::vector<float>(4410, 0.25f), 1, 44100));
  struct Case {
    std::string_view key;
    int soundsBefore;
    bool clicks;
  };
  // Switching sound off is silent, switching it on clicks; the vibration switch clicks only with sound on.
  const Case cases[] = {{PrefKeys::soundsOn, 1, false},
                        {PrefKeys::soundsOn, 0, true},
                        {PrefKeys::vibrateOn, 1, true},
                        {PrefKeys::vibrateOn, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with soundsOn " + std::to_string(c.soundsBefore));
    // Without this stop the click of the third case would still be playing in the fourth, which
    // expects silence.
    click->Stop();
    // For the sound switch this is also the value the press flips: 1 becomes 0 and stays silent, 0
    // becomes 1 and clicks. For the vibration switch it stays as set.
    PlayerPrefs::SetInt(PrefKeys::soundsOn, c.soundsBefore);
    SettingToggle* toggle = Make(c.key);
    toggle->click = click;
    toggle->Toggle();
    EXPECT_EQ(click->isPlaying(), c.clicks);
  }
}

TEST_F(SettingToggleTest, ASwitchWithoutAKeyLogsAndStoresNothing) {
  SettingToggle* toggle = Make("");
  toggle->Toggle();
  EXPECT_TRUE(DebugLog::Has("no stored key"));
  EXPECT_FALSE(PlayerPrefs::HasKey(""));
  EXPECT_TRUE(OffShown(*toggle));
}
}  // namespace

/*
 * Mirrors one stored key in a pair of icons. Toggle writes the flipped value, and ShowState, run
 * on enable, on each update and after a press, rereads it and touches the icons only when it
 * differs from shown_.
 */
#include "ui/SettingToggle.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/device/Handheld.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"

SettingToggle::SettingToggle() { RegisterOperation("Toggle", &SettingToggle::Toggle); }

void SettingToggle::DeclareReferences(References& refs) {
  refs.Field("onIcon", onIcon, References::kRequired);
  refs.Field("offIcon", offIcon, References::kRequired);
  refs.Field("click", click, References::kOptional);
}

bool SettingToggle::isOn() const { return !key.empty() && PlayerPrefs::GetInt(key) == 1; }

void SettingToggle::OnEnable() {
  // -1 matches neither 0 nor 1, so the next ShowState sets both icons whatever they showed before.
  shown_ = -1;
  ShowState();
}

// Another switch of the same key may have changed it while this one was shown.
void SettingToggle::Update() { ShowState(); }

void SettingToggle::ShowState() {
  const int on = isOn() ? 1 : 0;
  if (on == shown_) return;
  shown_ = on;
  if (GameObject* icon = onIcon.get()) icon->SetActive(on == 1);
  if (GameObject* icon = offIcon.get()) icon->SetActive(on == 0);
}

void SettingToggle::Toggle() {
  if (key.empty()) {
    Debug::LogWarning("SettingToggle: no stored key on " + gameObject()->name() + "; the press changes nothing");
    return;
  }
  const bool on = !isOn();
  PlayerPrefs::SetInt(key, on ? 1 : 0);
  ShowState();
  if (on && key == PrefKeys::vibrateOn) Handheld::Vibrate();
  // Read after the write above, so a switch for soundsOn clicks when turned on and stays silent
  // when turned off.
  if (AudioSource* source = click.get(); source && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) source->Play();
}

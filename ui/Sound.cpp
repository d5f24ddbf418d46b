/*
 * Keeps a stored on/off value and its two icons in step, and plays a click on request. Start
 * publishes this object as the instance that PlayGame clicks through. The switch writes
 * Sound_OnOff while the click obeys soundsOn, so this switch does not silence the click.
 */
#include "ui/Sound.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/UiShow.h"

using UiShow::Show;

Sound::Sound() {
  RegisterOperation("OnConfigSound", &Sound::OnConfigSound);
  RegisterOperation("OffConfigSound", &Sound::OffConfigSound);
  RegisterOperation("OnButtonPress", &Sound::OnButtonPress);
}

void Sound::DeclareReferences(References& refs) {
  refs.Field("onSound", onSound, References::kOptional);
  refs.Field("offSound", offSound, References::kOptional);
  refs.Field("source", source, References::kRequired);
}

void Sound::Start() {
  instance = this;
  // A missing key reads as off, and nothing is stored until a switch is pressed.
  const bool on = PlayerPrefs::HasKey(PrefKeys::Sound_OnOff) && PlayerPrefs::GetInt(PrefKeys::Sound_OnOff) != 0;
  Show(onSound, on);
  Show(offSound, !on);
}

// Switches off: onSound is the object shown while the value is on, so it is hidden here.
void Sound::OnConfigSound() {
  Show(onSound, false);
  Show(offSound, true);
  PlayerPrefs::SetInt(PrefKeys::Sound_OnOff, 0);
}

void Sound::OffConfigSound() {
  Show(onSound, true);
  Show(offSound, false);
  PlayerPrefs::SetInt(PrefKeys::Sound_OnOff, 1);
}

void Sound::OnButtonPress() {
  AudioSource* s = source.get();
  if (s && clip && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) s->PlayOneShot(clip);
}

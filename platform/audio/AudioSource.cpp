/*
 * Turns a source's settings and play calls into mixer voices or into the streamed song. The
 * instance id is both the voice group and the song's owner, so the main clip and the one-shots can
 * be changed or stopped together, while voice_ names the main decoded voice alone. Setters store a
 * value first and then push it to what is already playing. With no AudioSystem installed the
 * settings are still kept, and nothing plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace {
AudioSystem* System() {
  AudioSystem* s = AudioSystem::current();
  if (!s) Log::WarningOnce("audio:nosystem", "audio: no AudioSystem installed; sources stay silent");
  return s;
}
}  // namespace

// voice_ and paused_ keep their defaults: a copied voice_ would let the copy stop or seek the
// original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  // A source destroyed without OnDestroy (engine reset) must not leave voices behind.
  if (AudioSystem* s = AudioSystem::current()) {
    s->mixer().StopGroup(group());
    s->music().Stop(group());
  }
}

AudioMixer::GroupSettings AudioSource::Settings() const { return {volume_, pitch_, mute_, paused_}; }

// Pitch and pause travel to the mixer's voices only. The song gets volume and mute here, and its
// pause separately from Pause and UnPause.
void AudioSource::PushSettings() {
  AudioSystem* s = AudioSystem::current();
  if (!s) return;
  s->mixer().SetGroup(group(), Settings());
  s->music().SetVolume(group(), volume_, mute_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (AudioSystem* s = AudioSystem::current()) {
    // Stops the main voice by its id, not the group, so one-shots play on. Clearing paused_ and
    // pushing it below also releases one-shots that were held.
    s->mixer().Stop(voice_);
    s->music().Stop(group());
  }
  voice_ = 0;
  paused_ = false;
  PushSettings();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // clamp passes NaN through, so values that are not finite become silence first.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = AudioMixer::ClampPitch(pitch);
  if (clip_ && clip_->isStreamed() && pitch_ != 1)
    Log::WarningOnce("audio:streampitch", "audio: a streamed song plays at its own pitch");
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* s = AudioSystem::current()) {
    s->mixer().SetLoop(voice_, loop);
    s->music().SetLoop(group(), loop);
  }
}

void AudioSource::Play() {
  AudioSystem* s = System();
  if (!s) return;
  if (paused_) {
    UnPause();
    return;
  }
  if (!clip_) {
    Log::WarningOnce("audio:noclip#" + name(), "audio: " + name() + " has no clip to play");
    return;
  }
  // The old voice fades out under the new one instead of being cut.
  s->mixer().Stop(voice_);
  // Forgotten before the branch, so a streamed clip does not leave the id of an old voice behind.
  voice_ = 0;
  if (clip_->isStreamed()) {
    // No Stop is needed first, because the player drops its current song itself, even one owned by
    // another source.
    s->music().Play(group(), *clip_, loop_, volume_, mute_);
    return;
  }
  s->music().Stop(group());
  voice_ = s->mixer().Start(clip_->data(), group(), Settings(), 1, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  AudioSystem* s = System();
  if (!s) return;
  if (!clip) {
    Log::WarningOnce("audio:nooneshot#" + name(), "audio: " + name() + " was asked to play a missing clip");
    return;
  }
  if (clip->isStreamed()) {
    Log::WarningOnce("audio:streamoneshot", "audio: a streamed song cannot play as a one-shot; use Play");
    return;
  }
  // The returned id is dropped, so a one-shot can be reached only through its group. Settings
  // carries paused_ too: a one-shot asked for during a pause is handed over as paused.
  s->mixer().Start(clip->data(), group(), Settings(), volumeScale, false);
}

void AudioSource::Stop() {
  paused_ = false;
  voice_ = 0;
  if (AudioSystem* s = AudioSystem::current()) {
    s->mixer().StopGroup(group());
    s->music().Stop(group());
  }
  // Voices fading out still belong to the group, so they are told that the pause is over.
  PushSettings();
}

void AudioSource::Pause() {
  // Pausing a silent source is ignored; otherwise the next Play would take the resume branch and
  // start nothing. isPlaying reads paused_, so it is asked before the flag is set.
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  PushSettings();
  if (AudioSystem* s = AudioSystem::current()) s->music().SetPaused(group(), true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  PushSettings();
  if (AudioSystem* s = AudioSystem::current()) s->music().SetPaused(group(), false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = AudioSystem::current();
  // One-shots count as well: a source whose main clip has ended still reports true until its last
  // one-shot is done.
  return s && !paused_ && (s->mixer().IsGroupPlaying(group()) || s->music().IsPlaying(group()));
}

float AudioSource::time() const {
  AudioSystem* s = AudioSystem::current();
  if (!s) return 0;
  if (clip_ && clip_->isStreamed()) return static_cast<float>(s->music().Position(group()));
  return static_cast<float>(s->mixer().PositionSeconds(voice_));
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* s = AudioSystem::current()) s->mixer().SeekSeconds(voice_, seconds);
}

void AudioSource::OnEnable() {
  // OnDisable stopped everything and cleared the pause, so enabling again starts the clip from its
  // beginning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

// Plays clips on its object: one main clip (Play, Stop, Pause) and any number
// of overlapping one-shots, all sharing the source's volume, pitch and mute.
// A streamed clip plays as the song (one at a time across all sources).
// Sources are 2D: position does not change what is heard.
class AudioSource final : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings, not the playback.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // The main clip.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops what the source plays as its main clip.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Volume 0..1 (clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback rate: 2 is an octave up and twice as fast; clamped to 0..3.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // Silences the source while it keeps playing.
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Whether the main clip repeats.
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Whether the main clip starts when the source is enabled (off by default).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the main clip from the start (a paused source resumes instead).
  void Play();
  // Plays a clip once over whatever plays, at volumeScale times the source volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Stops the main clip and the one-shots.
  void Stop();
  // Holds everything at its position.
  void Pause();
  // Resumes after Pause.
  void UnPause();
  // True while the main clip or a one-shot is audible-or-muted (false while paused or ended).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  // Moves the main clip to a position in seconds (decoded clips).
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer::GroupSettings Settings() const;
  void PushSettings();
  std::uint64_t group() const { return GetInstanceID(); }

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool paused_ = false;
  AudioMixer::VoiceId voice_ = 0;
};

#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioSamples.h"

// The sound-effect mixer: any number of voices, each resampled by its pitch
// with linear interpolation and faded in and out over a few milliseconds so a
// start, stop, pause, mute or volume change never clicks. The device's
// callback calls Mix on the audio thread while game code changes voices on
// the main thread, so every call takes the mixer's lock.
class AudioMixer final {
 public:
  using VoiceId = std::uint64_t;

  // What a source sets on all of its voices at once.
  struct GroupSettings {
    // Source volume, 0..1.
    float volume = 1;
    // Playback rate factor, 0..kMaxPitch (1 is the recorded pitch).
    float pitch = 1;
    // Silenced but still advancing.
    bool mute = false;
    // Frozen in place (fades out first).
    bool paused = false;
  };

  // Most voices at once; a new voice beyond this replaces the oldest.
  static constexpr std::size_t kMaxVoices = 64;
  // Length of the fade used by every start, stop and change of gain.
  static constexpr float kRampSeconds = 0.005f;
  // Highest pitch (as game engines clamp it).
  static constexpr float kMaxPitch = 3;

  // A mixer producing stereo frames at sampleRate.
  explicit AudioMixer(int sampleRate);

  // Output frames per second.
  int sampleRate() const { return sampleRate_; }

  // Starts a voice of a source group; scale multiplies the group volume (one-shots).
  VoiceId Start(std::shared_ptr<const AudioSamples> samples, std::uint64_t group, const GroupSettings& settings,
                float scale, bool loop);
  // Applies a source's settings to all of its voices.
  void SetGroup(std::uint64_t group, const GroupSettings& settings);
  // Changes whether one voice loops.
  void SetLoop(VoiceId voice, bool loop);
  // Fades one voice out and drops it.
  void Stop(VoiceId voice);
  // Fades every voice of a group out and drops them.
  void StopGroup(std::uint64_t group);
  // Drops every voice at once (device closing, tests).
  void Clear();

  // True while the voice exists and is neither stopping nor paused.
  bool IsPlaying(VoiceId voice) const;
  // True while any voice of the group is playing.
  bool IsGroupPlaying(std::uint64_t group) const;
  // Playback position of a voice in seconds of its clip (0 when gone).
  double PositionSeconds(VoiceId voice) const;
  // Moves a voice to a position in seconds of its clip.
  void SeekSeconds(VoiceId voice, double seconds);
  // Voices alive, fading ones included.
  std::size_t voiceCount() const;

  // Adds `frames` stereo frames of every voice into out (interleaved L, R) and
  // advances them; does not clear out first.
  void Mix(float* out, int frames);

  // Holds every voice where it is and mixes nothing until resumed (another app has the screen).
  void SetSuspended(bool suspended);
  // True while suspended.
  bool suspended() const;

  // Clamps a pitch to the playable range (NaN reads as 1).
  static float ClampPitch(float pitch);

 private:
  struct Voice {
    VoiceId id = 0;
    std::uint64_t group = 0;
    std::shared_ptr<const AudioSamples> samples;
    GroupSettings settings;
    float scale = 1;
    bool loop = false;
    bool stopping = false;
    double position = 0;  // in frames of the clip
    float gain = 0;       // current faded gain; starts silent
  };
  // True when the voice is finished and can be dropped.
  bool MixVoice(Voice& v, float* out, int frames) const;
  Voice* FindLocked(VoiceId voice);
  const Voice* FindLocked(VoiceId voice) const;

  const int sampleRate_;
  const float rampStep_;
  mutable std::mutex mutex_;
  bool suspended_ = false;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
};

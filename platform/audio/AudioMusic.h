#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/audio/AudioClip.h"

struct _Mix_Music;

// The one song that streams from its file, as SDL_mixer has a single music
// channel: starting a song for one source ends the song of any other. With
// no output device the song's position follows frame time, so a headless run
// sees a song end at the same frame every time.
class AudioMusic final {
 public:
  // A player that streams to the device, or (nullOutput) only keeps time.
  explicit AudioMusic(bool nullOutput);
  // Opens a song file by its extension or, when that decoder cannot read it, by what it holds: a file
  // may be named for a format it is not in (imported songs all end in ".mp3"). Null with the mixer's
  // error when neither works.
  static _Mix_Music* Load(const std::filesystem::path& file);
  ~AudioMusic();
  AudioMusic(const AudioMusic&) = delete;
  AudioMusic& operator=(const AudioMusic&) = delete;

  // Starts a streamed clip for owner from the beginning, replacing any song.
  bool Play(std::uint64_t owner, const AudioClip& clip, bool loop, float volume, bool mute);
  // Ends owner's song (no effect when another owner's song plays).
  void Stop(std::uint64_t owner);
  // Pauses or resumes owner's song at its position.
  void SetPaused(std::uint64_t owner, bool paused);
  // Volume and mute of owner's song.
  void SetVolume(std::uint64_t owner, float volume, bool mute);
  // Loop switch of owner's song.
  void SetLoop(std::uint64_t owner, bool loop);
  // True while owner's song plays (not paused, not ended).
  bool IsPlaying(std::uint64_t owner) const;
  // True while owner's song is paused.
  bool IsPaused(std::uint64_t owner) const;
  // Seconds into owner's song (0 when it is not owner's).
  double Position(std::uint64_t owner) const;
  // Null output: moves the song on by seconds of real time.
  void Advance(double seconds);
  // Holds the song where it is, whoever owns it, until resumed (another app has the screen).
  void SetSuspended(bool suspended);
  // Moves the song onto the device (or off it) at the position it has reached, paused or not.
  void SetNullOutput(bool nullOutput);

 private:
  void Release();
  // Starts the song set up by Play at `at` seconds.
  bool Start(double at);

  bool nullOutput_;
  _Mix_Music* music_ = nullptr;
  std::uint64_t owner_ = 0;
  bool active_ = false;  // a song was started and not stopped
  bool paused_ = false;
  bool suspended_ = false;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  std::filesystem::path file_;
  double length_ = 0;
  double position_ = 0;  // null output only
};

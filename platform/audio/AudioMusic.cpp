/*
 * Plays one song at a time through SDL_mixer's music channel or, with null output, only counts its
 * seconds. Play stores the request in members and Start acts on them, which lets SetNullOutput
 * reopen the same song at the position it had reached. Calls that name an owner, Play aside, do
 * nothing for a source that does not own the current song. paused_ and suspended_ are two separate
 * holds on the channel, and it runs only when neither is set.
 */
#include "platform/audio/AudioMusic.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace {
constexpr int kFadeInMs = 10;  // a song starting mid-wave would click

// NaN and infinity read as silence, since clamp would let NaN through to lround. With SDL_mixer's
// maximum of 128, a volume of 0.5 gives 64.
int MixVolume(float volume, bool mute) {
  if (mute || !std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioMusic::AudioMusic(bool nullOutput) : nullOutput_(nullOutput) {}

_Mix_Music* AudioMusic::Load(const std::filesystem::path& file) {
  if (Mix_Music* music = Mix_LoadMUS(file.c_str())) return music;
  // The second attempt overwrites SDL's error text, so the first message is kept and put back when
  // both fail.
  const std::string byName = Mix_GetError();
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  // The type left open is found from the first bytes; the stream is closed either way.
  if (Mix_Music* music = Mix_LoadMUSType_RW(in, MUS_NONE, 1)) return music;
  Mix_SetError("%s", byName.c_str());
  return nullptr;
}

AudioMusic::~AudioMusic() { Release(); }

// Leaves file_, length_, loop_, volume_ and suspended_ alone: SetNullOutput needs them to start
// the song again.
void AudioMusic::Release() {
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  active_ = false;
  paused_ = false;
  owner_ = 0;
}

bool AudioMusic::Play(std::uint64_t owner, const AudioClip& clip, bool loop, float volume, bool mute) {
  // Comes before the clip is checked, so even a refused clip ends the song that was playing.
  Release();
  if (!clip.isStreamed() || clip.loadState() != AudioClip::LoadState::Loaded) return false;
  owner_ = owner;
  loop_ = loop;
  volume_ = volume;
  mute_ = mute;
  file_ = clip.file();
  length_ = clip.length();
  return Start(0);
}

bool AudioMusic::Start(double at) {
  position_ = at;
  if (nullOutput_) {
    active_ = true;
    return true;
  }
  music_ = Load(file_);
  if (!music_) {
    Log::Warning("audio: cannot stream " + file_.string() + " (" + Mix_GetError() + ")");
    owner_ = 0;
    return false;
  }
  Mix_VolumeMusic(MixVolume(volume_, mute_));
  if (Mix_FadeInMusicPos(music_, loop_ ? -1 : 0, kFadeInMs, at) != 0) {
    Log::Warning("audio: cannot play " + file_.string() + " (" + Mix_GetError() + ")");
    Release();
    return false;
  }
  active_ = true;
  // A song started during a suspension is held at once, and SetSuspended(false) lets it go.
  if (suspended_) Mix_PauseMusic();
  return true;
}

void AudioMusic::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  // A song its owner paused is already held; resuming it here would undo that pause.
  if (nullOutput_ || !music_ || paused_) return;
  if (suspended)
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}

void AudioMusic::SetNullOutput(bool nullOutput) {
  if (nullOutput == nullOutput_) return;
  const bool playing = active_;
  const bool paused = paused_;
  const std::uint64_t owner = owner_;
  // Must be read before Release, which clears the owner and frees the song.
  const double at = Position(owner_);
  Release();
  nullOutput_ = nullOutput;
  if (!playing) return;
  owner_ = owner;
  // Release cleared paused_, so the pause has to be applied again to the new song.
  if (Start(at) && paused) SetPaused(owner, true);
}

void AudioMusic::Stop(std::uint64_t owner) {
  if (owner == owner_) Release();
}

void AudioMusic::SetPaused(std::uint64_t owner, bool paused) {
  if (owner != owner_ || !active_ || paused == paused_) return;
  paused_ = paused;
  // During a suspension only the flag changes; SetSuspended(false) reads it to decide whether to
  // resume.
  if (nullOutput_ || !music_ || suspended_) return;
  if (paused)
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}

void AudioMusic::SetVolume(std::uint64_t owner, float volume, bool mute) {
  if (owner != owner_) return;
  volume_ = volume;
  mute_ = mute;
  if (music_) Mix_VolumeMusic(MixVolume(volume, mute));
}

void AudioMusic::SetLoop(std::uint64_t owner, bool loop) {
  // SDL_mixer fixes the loop count when a song starts; a running song keeps it.
  if (owner == owner_) loop_ = loop;
}

bool AudioMusic::IsPlaying(std::uint64_t owner) const {
  if (owner != owner_ || !active_ || paused_) return false;
  if (nullOutput_) return true;
  // active_ stays set when a device song ends by itself, so the channel has the last word.
  return music_ && Mix_PlayingMusic() != 0;
}

bool AudioMusic::IsPaused(std::uint64_t owner) const { return owner == owner_ && active_ && paused_; }

double AudioMusic::Position(std::uint64_t owner) const {
  if (owner != owner_ || !active_) return 0;
  if (nullOutput_) return position_;
  const double p = music_ ? Mix_GetMusicPosition(music_) : 0;
  // SDL_mixer answers -1 when a format cannot tell its position.
  return p > 0 ? p : 0;
}

void AudioMusic::Advance(double seconds) {
  if (!nullOutput_ || !active_ || paused_ || suspended_ || seconds <= 0) return;
  position_ += seconds;
  if (position_ < length_) return;
  // A 10 s loop at 9.9 s moved on by 0.3 s reaches 10.2 and wraps to 0.2. A length of 0 ends the
  // song instead, as fmod by zero gives NaN.
  if (loop_ && length_ > 0)
    position_ = std::fmod(position_, length_);
  else
    active_ = false;
}

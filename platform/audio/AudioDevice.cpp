#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {
enum class DeviceState { Closed, Null, Output };

struct DeviceData {
  DeviceState state = DeviceState::Closed;
  std::mutex targetMutex;  // guards target against the audio thread
  AudioMixer* target = nullptr;
};

DeviceData& D() {
  static DeviceData d;
  return d;
}

// Frames per buffer of a real device: about 23 ms, a latency no player notices and enough to ride out a
// busy frame.
constexpr int kOutputFrames = 1024;
// The null device plays nothing (the game mixes for it itself), but closing any device waits for its
// thread to finish two or three buffers: with a small one a headless run ends about 60 ms sooner.
constexpr int kNullFrames = 128;

bool OpenMixer(int frames) {
  // allowed_changes 0: SDL converts to whatever the hardware wants, so the
  // post-mix buffer is always float stereo at kSampleRate.
  if (Mix_OpenAudioDevice(AudioDevice::kSampleRate, AUDIO_F32SYS, AudioDevice::kChannels, frames, nullptr, 0) != 0)
    return false;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  return true;
}

bool OpenOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); sounds go to the null device");
    return false;
  }
  if (!OpenMixer(kOutputFrames)) {
    Log::Warning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                 "); sounds go to the null device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Log::Info(std::string("audio: output on the ") + SDL_GetCurrentAudioDriver() + " driver");
  return true;
}

bool OpenNull() {
  // Override: an SDL_AUDIODRIVER in the environment must not turn a headless
  // run into one that plays sound.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool sdlUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!sdlUp || !OpenMixer(kNullFrames)) {
    Log::Error(std::string("audio: even the null device failed (") + SDL_GetError() + "); clips load empty");
    if (sdlUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

bool AudioDevice::Open(bool wantOutput) {
  DeviceData& d = D();
  if (d.state == DeviceState::Output || (d.state == DeviceState::Null && !wantOutput)) return true;
  Close();
  if (wantOutput && OpenOutput()) {
    d.state = DeviceState::Output;
    Mix_SetPostMix(&AudioDevice::PostMix, nullptr);
    return true;
  }
  if (!wantOutput) Log::Info("audio: headless run, sounds go to the null device");
  if (!OpenNull()) return false;
  d.state = DeviceState::Null;
  return true;
}

bool AudioDevice::EnsureOpen() { return D().state != DeviceState::Closed || Open(false); }

void AudioDevice::Close() {
  DeviceData& d = D();
  if (d.state == DeviceState::Closed) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.state = DeviceState::Closed;
}

bool AudioDevice::isOpen() { return D().state != DeviceState::Closed; }
bool AudioDevice::hasOutput() { return D().state == DeviceState::Output; }

void AudioDevice::SetMixTarget(AudioMixer* mixer) {
  std::lock_guard lock(D().targetMutex);
  D().target = mixer;
}

void AudioDevice::PostMix(void*, unsigned char* stream, int len) {
  float* out = reinterpret_cast<float*>(stream);
  const int frames = len / static_cast<int>(sizeof(float) * kChannels);
  std::lock_guard lock(D().targetMutex);
  if (!D().target) return;
  D().target->Mix(out, frames);
  for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

/*
 * Ties the mixer and the song player to the sound device, and stands in for the device when there
 * is none. With real output the audio thread pulls from the mixer and Render returns at once;
 * otherwise Render moves song and voices on by frame time. The constructor publishes the instance
 * through g_current, where sources find it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
AudioSystem* g_current = nullptr;
constexpr int kNullBlock = 1024;
}  // namespace

AudioSystem* AudioSystem::Install(bool outputLater) {
  // A repeated call returns the first system and ignores its own outputLater.
  if (g_current) return g_current;
  auto system = std::make_unique<AudioSystem>(!Application::isHeadless(), outputLater);
  AudioSystem* raw = system.get();
  Engine::AddSystem(std::move(system));
  return raw;
}

AudioSystem* AudioSystem::current() { return g_current; }

AudioSystem::AudioSystem(bool wantOutput, bool outputLater)
    : outputPending_(wantOutput && outputLater), mixer_(std::make_unique<AudioMixer>(AudioDevice::kSampleRate)) {
  AudioDevice::Open(wantOutput && !outputLater);
  // Asked after Open, since opening a real device can fail.
  output_ = AudioDevice::hasOutput();
  music_ = std::make_unique<AudioMusic>(!output_);
  if (output_) AudioDevice::SetMixTarget(mixer_.get());
  g_current = this;
}

AudioSystem::~AudioSystem() {
  if (g_current == this) g_current = nullptr;
  // Detach before the mixer dies: the audio thread may be inside Mix.
  AudioDevice::SetMixTarget(nullptr);
  // The song is freed while the device is still open.
  music_.reset();
  AudioDevice::Close();
}

void AudioSystem::OpenOutput() {
  if (!outputPending_) return;
  outputPending_ = false;
  AudioDevice::Open(true);
  output_ = AudioDevice::hasOutput();
  if (!output_) return;
  music_->SetNullOutput(false);
  AudioDevice::SetMixTarget(mixer_.get());
  owedFrames_ = 0;
}

void AudioSystem::SetSuspended(bool suspended) {
  mixer_->SetSuspended(suspended);
  music_->SetSuspended(suspended);
}

void AudioSystem::Render() {
  if (output_) return;
  const double seconds = Time::unscaledDeltaTime();
  music_->Advance(seconds);
  // The fraction is carried over so voices do not lag behind: at 48000 frames per second, 0.0201 s
  // owes 964.8 frames, of which 964 are mixed now and 0.8 waits.
  owedFrames_ += seconds * mixer_->sampleRate();
  int frames = static_cast<int>(std::floor(owedFrames_));
  owedFrames_ -= frames;
  scratch_.resize(2 * kNullBlock);
  while (frames > 0) {
    const int n = std::min(frames, kNullBlock);
    // Mix adds to the buffer, so without clearing the sums would grow from block to block.
    std::fill(scratch_.begin(), scratch_.end(), 0.0f);
    mixer_->Mix(scratch_.data(), n);
    frames -= n;
  }
}

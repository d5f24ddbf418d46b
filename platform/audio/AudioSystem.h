#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMusic.h"
#include "platform/core/EngineSystem.h"

// Opens the sound device at start-up and owns the sound-effect mixer and the
// song player. Headless runs, and machines without a sound device, get the
// null device: nothing is heard and voices advance by frame time, so sounds
// and songs still end when they should.
class AudioSystem final : public EngineSystem {
 public:
  // Opens the device (the null one when headless) and adds the system to the engine once.
  static AudioSystem* Install();
  // The installed system, or null.
  static AudioSystem* current();

  // A system on the real device when wantOutput (null device otherwise or on failure).
  explicit AudioSystem(bool wantOutput);
  ~AudioSystem() override;

  // The sound-effect mixer.
  AudioMixer& mixer() { return *mixer_; }
  // The streamed-song player.
  AudioMusic& music() { return *music_; }
  // True when sound reaches a real device.
  bool hasOutput() const { return output_; }

  // Null device: advances voices and the song by the frame's real time.
  void Render() override;

 private:
  bool output_ = false;
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioMusic> music_;
  std::vector<float> scratch_;
  double owedFrames_ = 0;
};

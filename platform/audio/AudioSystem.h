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
  // Opens the device (the null one when headless) and adds the system to the engine once. With
  // outputLater a window's real device waits for OpenOutput: opening it can take a tenth of a second,
  // which the first frame on screen need not wait for; until then sounds go to the null device.
  static AudioSystem* Install(bool outputLater = false);
  // The installed system, or null.
  static AudioSystem* current();

  // A system on the real device when wantOutput (null device otherwise or on failure); with
  // outputLater it starts on the null device and moves to the real one at OpenOutput.
  explicit AudioSystem(bool wantOutput, bool outputLater = false);
  ~AudioSystem() override;

  // The sound-effect mixer.
  AudioMixer& mixer() { return *mixer_; }
  // The streamed-song player.
  AudioMusic& music() { return *music_; }
  // True when sound reaches a real device.
  bool hasOutput() const { return output_; }
  // Opens the real device a system installed with outputLater waits for, moving the song and the
  // sounds that play over; nothing when there is none to wait for.
  void OpenOutput();

  // Holds every sound and the song while something else has the screen (a full-screen ad), and lets them
  // go on where they were.
  void SetSuspended(bool suspended);
  // True while suspended.
  bool suspended() const { return mixer_->suspended(); }

  // Null device: advances voices and the song by the frame's real time.
  void Render() override;

 private:
  bool output_ = false;
  bool outputPending_ = false;
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioMusic> music_;
  std::vector<float> scratch_;
  double owedFrames_ = 0;
};

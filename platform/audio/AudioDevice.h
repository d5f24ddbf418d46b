#pragma once

class AudioMixer;

// The SDL_mixer device. With output it plays through the system's sound
// device and feeds the sound-effect mixer from SDL_mixer's post-mix hook.
// Without one (headless, or no device) it opens SDL's dummy driver purely so
// that files can still be decoded to the mixer format; nothing reaches the
// speakers and the engine advances voices by frame time instead.
class AudioDevice final {
 public:
  // Output format every clip is decoded to.
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // Opens the device: the real one when wantOutput, else (or when that fails,
  // with a log line) the decode-only null device. False only when not even
  // the null device opens; then clips load empty.
  static bool Open(bool wantOutput);
  // Opens the null device when nothing is open yet (clip loading before start-up).
  static bool EnsureOpen();
  // Closes whatever is open.
  static void Close();
  // True when SDL_mixer is open (real or null device).
  static bool isOpen();
  // True when sound reaches a real output device.
  static bool hasOutput();
  // Routes the device's post-mix hook to this mixer (null detaches it).
  static void SetMixTarget(AudioMixer* mixer);

 private:
  static void PostMix(void* user, unsigned char* stream, int len);
};

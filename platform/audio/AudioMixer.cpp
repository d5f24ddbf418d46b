/*
 * Mixes sampled voices into an interleaved stereo buffer, moving each voice's gain in small steps
 * so that volume changes, pauses and stops do not click. The control methods only edit voice
 * records under mutex_; Mix takes the same lock, on the audio thread when AudioDevice drives it,
 * and applies them. MixVoice advances one voice and reports when it is finished, and Mix then
 * erases it. A stopped voice therefore stays in the list until later Mix calls have faded it out.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

// rampStep_ is the gain change per output frame that crosses 0 to 1 in kRampSeconds. It reads
// sampleRate_, so that member must be declared first.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), rampStep_(1.0f / (kRampSeconds * sampleRate_)) {}

float AudioMixer::ClampPitch(float pitch) {
  // clamp would let a NaN through, and it would then spread into the voice's position.
  if (std::isnan(pitch)) return 1;
  return std::clamp(pitch, 0.0f, kMaxPitch);
}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioSamples> samples, std::uint64_t group,
                                      const GroupSettings& settings, float scale, bool loop) {
  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) {
    // Prefer dropping a voice that is already fading out; it is nearly silent.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping; });
    // New voices are appended, so the front one is the oldest and goes when none is fading.
    voices_.erase(victim != voices_.end() ? victim : voices_.begin());
  }
  Voice v;
  v.id = nextId_++;
  v.group = group;
  v.samples = std::move(samples);
  v.settings = settings;
  v.settings.pitch = ClampPitch(settings.pitch);
  // A negative or non-finite scale makes the voice silent; it still plays through to its end.
  v.scale = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// Reaches only voices that already exist; a voice started later takes the settings given to Start.
void AudioMixer::SetGroup(std::uint64_t group, const GroupSettings& settings) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.group != group) continue;
    v.settings = settings;
    v.settings.pitch = ClampPitch(settings.pitch);
  }
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->loop = loop;
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->stopping = true;
}

void AudioMixer::StopGroup(std::uint64_t group) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.group == group) v.stopping = true;
}

// Cuts the voices off at once, without the fade that Stop gives.
void AudioMixer::Clear() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindLocked(voice);
  // A muted voice still counts as playing, since it keeps advancing.
  return v && !v->stopping && !v->settings.paused;
}

bool AudioMixer::IsGroupPlaying(std::uint64_t group) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.group == group && !v.stopping && !v.settings.paused; });
}

double AudioMixer::PositionSeconds(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindLocked(voice);
  // Position is held in frames of the clip's own rate, so pitch and output rate do not enter the
  // conversion.
  return v && v->samples && v->samples->frequency > 0 ? v->position / v->samples->frequency : 0.0;
}

void AudioMixer::SeekSeconds(VoiceId voice, double seconds) {
  std::lock_guard lock(mutex_);
  Voice* v = FindLocked(voice);
  if (!v || !v->samples) return;
  const double frames = v->samples->frames();
  v->position = std::isfinite(seconds) ? std::clamp(seconds * v->samples->frequency, 0.0, frames) : 0.0;
}

std::size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  // Leaves the buffer as it came and freezes positions and fades alike.
  if (suspended_) return;
  std::erase_if(voices_, [&](Voice& v) { return MixVoice(v, out, frames); });
}

void AudioMixer::SetSuspended(bool suspended) {
  std::lock_guard lock(mutex_);
  suspended_ = suspended;
}

bool AudioMixer::suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_;
}

// Returns true when the voice is to be erased, which includes one with no samples.
bool AudioMixer::MixVoice(Voice& v, float* out, int frames) const {
  if (!v.samples || v.samples->frames() == 0) return true;
  const AudioSamples& s = *v.samples;
  const int length = s.frames();
  const bool stereo = s.channels >= 2;
  const int ch = s.channels;
  // Source frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output steps by 0.5,
  // and interpolation fills the gaps.
  const double step = static_cast<double>(v.settings.pitch) * s.frequency / sampleRate_;
  // All three fade to zero but differ afterwards: stopping removes the voice, pausing holds its
  // position, and muting lets it run on unheard.
  const bool silent = v.stopping || v.settings.paused || v.settings.mute;
  const float target = silent ? 0.0f : std::clamp(v.settings.volume, 0.0f, 1.0f) * v.scale;
  // Fade the last few milliseconds of a one-shot so a clip cut off mid-wave ends softly.
  const double tailFrames = std::max(1.0, kRampSeconds * s.frequency * std::max(step, 1e-3));

  for (int i = 0; i < frames; ++i) {
    if (v.gain < target)
      v.gain = std::min(target, v.gain + rampStep_);
    else if (v.gain > target)
      v.gain = std::max(target, v.gain - rampStep_);
    if (v.gain <= 0 && target <= 0) {
      if (v.stopping) return true;
      if (v.settings.paused) return false;  // frozen until unpaused
    }

    const int i0 = static_cast<int>(v.position);
    const float frac = static_cast<float>(v.position - i0);
    int i1 = i0 + 1;
    // A loop blends its last frame into its first to hide the seam; a one-shot repeats its last
    // frame.
    if (i1 >= length) i1 = v.loop ? 0 : i0;
    float l0 = s.data[static_cast<std::size_t>(i0) * ch];
    float l1 = s.data[static_cast<std::size_t>(i1) * ch];
    float r0 = stereo ? s.data[static_cast<std::size_t>(i0) * ch + 1] : l0;
    float r1 = stereo ? s.data[static_cast<std::size_t>(i1) * ch + 1] : l1;
    float g = v.gain;
    if (!v.loop) {
      const double remaining = length - v.position;
      // With a tail of 100 frames, 25 remaining give a quarter of the gain. Only the local g is
      // scaled, so v.gain keeps following its own ramp.
      if (remaining < tailFrames) g *= static_cast<float>(remaining / tailFrames);
    }
    // Adds to what the buffer already holds, so voices and any music sum; the sum can pass 1 and
    // is limited by the caller, AudioDevice::PostMix.
    out[2 * i] += g * (l0 + (l1 - l0) * frac);
    out[2 * i + 1] += g * (r0 + (r1 - r0) * frac);

    v.position += step;
    if (v.position >= length) {
      if (!v.loop) return true;
      // Keeps the overshoot so the loop stays in time: length 10 and position 10.5 continue at
      // 0.5. fmod also covers a step longer than the clip.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
  }
  return false;
}

// The caller must hold mutex_, and the pointer is good only until voices_ changes or the lock is
// released.
AudioMixer::Voice* AudioMixer::FindLocked(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

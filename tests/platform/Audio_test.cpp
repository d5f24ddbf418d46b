/*
 * Tests sound on three levels. AudioMixerTest calls the mixer directly and reads the samples it
 * returns, AudioSourceTest plays through components on the null device where time moves with
 * engine frames, and AudioDeviceTest runs SDL's disk driver and reads back the file it writes. The
 * small helpers above the fixtures make test signals and measure frequency and peak. Only the
 * device tests run in real time, so they poll with a deadline, while the others compute exactly
 * how much sound has passed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
constexpr int kRate = 44100;

std::vector<float> Sine(float hz, float seconds, int rate = kRate, float amplitude = 0.5f) {
  // The length is in samples of one channel and rounds down to whole samples.
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * M_PI * hz * i / rate);
  return s;
}

// Frequency of the left channel of interleaved stereo, from its sign changes.
double DominantHz(const std::vector<float>& stereo, int rate = kRate) {
  int crossings = 0;
  // Moves two floats at a time to compare left samples only, since left and right alternate in the
  // buffer.
  for (std::size_t i = 2; i < stereo.size(); i += 2)
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
  // A wave crosses zero twice per cycle, and the buffer holds two values per frame. A quarter
  // second at 440 Hz has about 220 crossings, so 220 / 2 / 0.25 gives 440.
  return crossings / 2.0 / (stereo.size() / 2.0 / rate);
}

std::vector<float> Render(AudioMixer& m, int frames) {
  // Two values per frame. The buffer starts at zero, so whatever is read back comes from the
  // mixer.
  std::vector<float> out(2 * frames, 0.0f);
  m.Mix(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

// A 16-bit PCM WAV file, the format the content tools write.
void WriteWav(const fs::path& path, const std::vector<float>& mono, int rate) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(mono.size() * 2);
  f.write("RIFF", 4);
  // This size counts everything after its own field: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format fields in their fixed order: PCM, one channel, the sample rate, bytes per second, bytes
  // per frame and bits per sample. The rate is doubled for bytes per second because each mono
  // sample takes two bytes.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  // Scales -1..1 to the signed 16-bit range. Going through int16_t first keeps the sign, and the
  // unsigned cast then only carries the same bits to the writer.
  for (float x : mono) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767))));
}

std::shared_ptr<AudioClip> SineClip(float hz, float seconds) {
  return AudioClip::Create("sine", Sine(hz, seconds), 1, kRate);
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixer mixer{kRate};
  // Passed to Start with each voice, and again to SetGroup when a test changes a group that is
  // already playing.
  AudioMixer::GroupSettings settings;
};

TEST_F(AudioMixerTest, PitchTwoDoublesTheDominantFrequency) {
  auto clip = SineClip(440, 1);
  mixer.Start(clip->data(), 1, settings, 1, false);
  const double base = DominantHz(Render(mixer, kRate / 4));
  // Without this the first voice would sound on and the second measurement would hear both pitches
  // mixed.
  mixer.Clear();
  settings.pitch = 2;
  mixer.Start(clip->data(), 1, settings, 1, false);
  const double doubled = DominantHz(Render(mixer, kRate / 4));
  EXPECT_NEAR(base, 440, 10);
  EXPECT_NEAR(doubled, 880, 15);
}

TEST_F(AudioMixerTest, FractionalPitchInterpolatesBetweenSamples) {
  // A clip at a quarter of the output rate: at pitch 1.5 every output sample
  // falls between input samples, so only interpolation keeps the wave smooth.
  auto clip = AudioClip::Create("low", Sine(200, 1, kRate / 4), 1, kRate / 4);
  settings.pitch = 1.5f;
  mixer.Start(clip->data(), 1, settings, 1, false);
  const auto out = Render(mixer, kRate / 4);
  EXPECT_NEAR(DominantHz(out), 300, 10);
  float maxStep = 0;
  // Starts 1000 frames in, past the opening ramp, and compares neighbouring left samples, which
  // sit two places apart.
  for (std::size_t i = 2000; i + 2 < out.size(); i += 2) maxStep = std::max(maxStep, std::fabs(out[i + 2] - out[i]));
  // The true 300 Hz wave of amplitude 0.5 moves at most 2*pi*300*0.5/44100 per sample.
  EXPECT_LT(maxStep, 0.03f);
}

TEST_F(AudioMixerTest, StartAndStopRampInsteadOfClicking) {
  // A constant signal of 1 makes the output equal to the gain, so the ramp can be read straight
  // from the samples.
  auto dc = AudioClip::Create("dc", std::vector<float>(kRate, 1.0f), 1, kRate);
  const auto voice = mixer.Start(dc->data(), 1, settings, 1, true);
  const auto start = Render(mixer, 400);
  EXPECT_LT(start[0], 0.05f);
  EXPECT_NEAR(start[2 * 399], 1.0f, 1e-4);
  mixer.Stop(voice);
  // A stopped voice no longer counts as playing at once, although it still sounds while fading; it
  // leaves the mixer only when the fade is over.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  const auto stop = Render(mixer, 400);
  EXPECT_GT(stop[0], 0.9f);
  EXPECT_FLOAT_EQ(stop[2 * 399], 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, PauseSilencesAndResumesAtTheSamePosition) {
  auto clip = SineClip(440, 1);
  const auto voice = mixer.Start(clip->data(), 7, settings, 1, false);
  Render(mixer, 4410);
  settings.paused = true;
  mixer.SetGroup(7, settings);
  Render(mixer, 1000);  // fade-out
  // Read only after the fade, during which the voice may still move on; from here the position
  // must not change.
  const double held = mixer.PositionSeconds(voice);
  EXPECT_EQ(Peak(Render(mixer, 4410)), 0.0f);
  EXPECT_DOUBLE_EQ(mixer.PositionSeconds(voice), held);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  settings.paused = false;
  mixer.SetGroup(7, settings);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_GT(Peak(Render(mixer, 4410)), 0.4f);
  EXPECT_GT(mixer.PositionSeconds(voice), held);
}

TEST_F(AudioMixerTest, MuteSilencesWhileTimeGoesOn) {
  auto clip = SineClip(440, 1);
  settings.mute = true;
  const auto voice = mixer.Start(clip->data(), 1, settings, 1, false);
  // The group is muted before the voice starts, so there is no fade to hear and the peak is
  // exactly 0.
  EXPECT_EQ(Peak(Render(mixer, 4410)), 0.0f);
  EXPECT_NEAR(mixer.PositionSeconds(voice), 0.1, 1e-3);
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, OneShotEndsAndLoopWraps) {
  auto clip = SineClip(440, 0.1f);
  mixer.Start(clip->data(), 1, settings, 1, false);
  const auto loop = mixer.Start(clip->data(), 2, settings, 1, true);
  Render(mixer, kRate / 4);
  EXPECT_FALSE(mixer.IsGroupPlaying(1));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  // A quarter second holds two full passes of the 0.1 s clip and leaves 0.05 s of the third.
  EXPECT_NEAR(mixer.PositionSeconds(loop), 0.05, 1e-3);
}

TEST_F(AudioMixerTest, VolumeScalesAndVoicesAdd) {
  auto clip = AudioClip::Create("dc", std::vector<float>(kRate, 0.25f), 1, kRate);
  settings.volume = 0.5f;
  mixer.Start(clip->data(), 1, settings, 1, false);
  // This voice has its own volume of 0.5 on top of the group's 0.5, so it adds 0.0625 to the first
  // voice's 0.125.
  mixer.Start(clip->data(), 1, settings, 0.5f, false);
  // Long enough for both start ramps to finish; the last frame then shows the settled sum.
  const auto out = Render(mixer, 1000);
  EXPECT_NEAR(out[2 * 999], 0.25f * 0.5f + 0.25f * 0.25f, 1e-4);
}

TEST_F(AudioMixerTest, VoiceCountIsBounded) {
  auto clip = SineClip(440, 1);
  for (int i = 0; i < 200; ++i) mixer.Start(clip->data(), 1, settings, 1, false);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
}

TEST(AudioMixerPitch, ClampsToThePlayableRange) {
  // Each pair is an input and the expected result. Values are held between 0 and 3, so playing
  // backwards turns into standing still, and NaN falls back to normal speed.
  const std::pair<float, float> cases[] = {{1, 1}, {2.5f, 2.5f}, {-1, 0}, {10, 3}, {NAN, 1}, {INFINITY, 3}};
  for (auto [in, want] : cases) EXPECT_EQ(AudioMixer::ClampPitch(in), want) << in;
}

// Runs sources on the null device, where Engine::Tick is the clock: n calls through Frames pass
// n/60 s of sound. The headless flag and the search paths are global, so TearDown puts both back
// after shutting the engine down.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = Resources::searchPaths();
    // Comes before Install so that the system starts without looking for a real output.
    Application::SetHeadless(true);
    AudioSystem::Install();
  }
  void TearDown() override {
    Engine::Shutdown();
    Application::SetHeadless(false);
    Resources::SetSearchPaths(savedPaths_);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60);
  }
  AudioSource* Source() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
  ScratchDir scratch_{"audio"};
  // Initialised from scratch_, so it must stay declared after it; members are built in declaration
  // order.
  const fs::path dir = scratch_.path();
  // Tests that load packaged clips search the scratch folder.
  std::vector<fs::path> savedPaths_;
};

TEST_F(AudioSourceTest, HeadlessUsesTheNullDeviceAndSoundsEndOnTime) {
  ASSERT_NE(AudioSystem::current(), nullptr);
  EXPECT_FALSE(AudioSystem::current()->hasOutput());
  AudioSource* s = Source();
  s->SetClip(SineClip(440, 0.5f));
  s->Play();
  // 20 frames are 0.33 s, inside the 0.5 s clip; the 12 after them bring it to 0.53 s, past the
  // end.
  Frames(20);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 20 / 60.0, 0.01);
  Frames(12);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsStopEndsAndOneShotsCount) {
  AudioSource* s = Source();
  s->SetClip(SineClip(440, 1));
  s->Play();
  Frames(10);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  const float held = s->time();
  Frames(30);
  EXPECT_NEAR(s->time(), held, 0.01);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  // Ten frames add about 0.17 s, so more than 0.1 s of progress proves that the clip went on from
  // where it was held.
  EXPECT_GT(s->time(), held + 0.1f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // A one-shot makes the source count as playing even though its own clip has been stopped. It
  // lasts 0.2 s, or 12 frames, so 15 are enough to end it.
  s->PlayOneShot(SineClip(440, 0.2f), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  Frames(15);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteVolumeAndPitchReachEveryVoiceOfTheSource) {
  AudioSource* s = Source();
  s->SetClip(AudioClip::Create("dc", std::vector<float>(kRate, 0.5f), 1, kRate));
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(s->clip(), 1);
  AudioMixer& m = AudioSystem::current()->mixer();
  // The looping clip and the one-shot each give 0.5, and the sum of 1 shows that both are heard.
  // Rendering the mixer by hand also moves the voices on without an engine frame.
  EXPECT_NEAR(Render(m, 1000)[2 * 999], 1.0f, 1e-4);
  s->SetVolume(0.5f);
  EXPECT_NEAR(Render(m, 1000)[2 * 999], 0.5f, 1e-4);
  s->SetMute(true);
  EXPECT_EQ(Render(m, 1000)[2 * 999], 0.0f);
  EXPECT_TRUE(s->isPlaying());
  s->SetMute(false);
  s->SetPitch(2);
  const float before = s->time();
  Render(m, kRate / 10);
  // A tenth of a second of output at pitch 2 uses up 0.2 s of the clip. The one second clip is
  // still near its start, so the loop does not wrap in between.
  EXPECT_NEAR(s->time() - before, 0.2f, 0.01f);
}

TEST_F(AudioSourceTest, DestroyingTheSourceEndsItsVoices) {
  AudioSource* s = Source();
  s->SetClip(SineClip(440, 1));
  s->SetLoop(true);
  s->Play();
  Destroy(s->gameObject());
  // The clip loops, so it would never end by itself. The frames give the removal and the voice's
  // fade-out time to finish.
  Frames(2);
  EXPECT_EQ(AudioSystem::current()->mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, WavFileLoadsConvertedToTheMixerFormat) {
  // Written at half the device's rate on purpose: played without conversion, the tone would come
  // out near 882 Hz instead of 441.
  WriteWav(dir / "beep.wav", Sine(441, 0.5f, 22050), 22050);
  auto clip = AudioClip::LoadFromFile("file://" + (dir / "beep.wav").string());
  ASSERT_EQ(clip->loadState(), AudioClip::LoadState::Loaded);
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_EQ(clip->frequency(), AudioDevice::kSampleRate);
  AudioMixer m(kRate);
  m.Start(clip->data(), 1, {}, 1, false);
  EXPECT_NEAR(DominantHz(Render(m, kRate / 4)), 441, 10);
}

TEST_F(AudioSourceTest, PackagedClipsLoadByPathWithoutExtension) {
  fs::create_directories(dir / "Songs");
  // b is written before a, so the order checked below comes from sorting by name and not from
  // creation. The different lengths show which file a load by path has picked.
  WriteWav(dir / "Songs" / "b.wav", Sine(440, 0.1f), kRate);
  WriteWav(dir / "Songs" / "a.wav", Sine(440, 0.2f), kRate);
  std::ofstream(dir / "Songs" / "notes.txt") << "not audio";
  Resources::SetSearchPaths({dir});
  EXPECT_NEAR(AudioClip::Load("Songs/a")->length(), 0.2f, 0.01f);
  const auto all = AudioClip::LoadAll("Songs");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "a");
  EXPECT_EQ(all[1]->name(), "b");
  // A path that climbs out of the search folder finds nothing.
  EXPECT_TRUE(AudioClip::LoadAll("../etc").empty());
}

TEST_F(AudioSourceTest, MissingOrCorruptFilesGiveSilentClips) {
  std::ofstream(dir / "broken.ogg") << "this is not an ogg stream at all";
  std::ofstream(dir / "notes.mp3") << "neither by its name nor by what it holds a song";
  Resources::SetSearchPaths({dir});
  // Five ways to fail: a missing package path, a missing file, and contents that are not audio,
  // read whole or streamed. Each must give a clip object in the Failed state and not a null
  // pointer.
  const std::shared_ptr<AudioClip> clips[] = {
      AudioClip::Load("Sounds/none"),
      AudioClip::LoadFromFile("file://" + (dir / "nothing.mp3").string()),
      AudioClip::LoadFromFile((dir / "broken.ogg").string()),
      AudioClip::LoadFromFile((dir / "broken.ogg").string(), AudioClip::LoadType::Streaming),
      AudioClip::LoadFromFile((dir / "notes.mp3").string(), AudioClip::LoadType::Streaming),
  };
  for (const auto& clip : clips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::Failed);
    EXPECT_EQ(clip->length(), 0.0f);
    AudioSource* s = Source();
    // A failed clip can be assigned and played like any other; the calls have no effect, so
    // callers need no check of their own.
    s->SetClip(clip);
    s->Play();
    s->PlayOneShot(clip);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_TRUE(Log::Contains("nothing.mp3"));
}

TEST_F(AudioSourceTest, StreamedSongPausesResumesAndOneSongPlaysAtATime) {
  WriteWav(dir / "song.wav", Sine(440, 1, kRate), kRate);
  auto song = AudioClip::LoadFromFile((dir / "song.wav").string(), AudioClip::LoadType::Streaming);
  ASSERT_EQ(song->loadState(), AudioClip::LoadState::Loaded);
  EXPECT_TRUE(song->isStreamed());
  EXPECT_NEAR(song->length(), 1.0f, 0.01f);
  AudioSource* a = Source();
  AudioSource* b = Source();
  a->SetClip(song);
  a->Play();
  Frames(30);
  a->Pause();
  Frames(30);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_NEAR(a->time(), 0.5f, 0.02f);
  a->Play();  // resumes, as UnPause
  EXPECT_TRUE(a->isPlaying());
  // Half a second was played before the pause. 29 frames more make 59 of the song's 60, and the
  // next two pass its end.
  Frames(29);
  EXPECT_TRUE(a->isPlaying());
  Frames(2);
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  b->SetClip(song);
  // Both sources hold the same streamed song, but only one song can play at a time, so starting it
  // on b ends it on a.
  b->Play();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
}

// One environment variable set for a test's lifetime, then put back as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. An unset variable leaves old_ empty, which differs from one set to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, and possibly too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the fixture passes string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The real device path: SDL's disk driver writes what a speaker would get into a
// file of a scratch folder. The driver choice and the file go with the fixture,
// however the test ends.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
  // The samples the device has written so far.
  std::vector<float> Written() const {
    std::vector<float> samples;
    // Opened afresh on every call, because the driver keeps adding to the file. Samples are read
    // as raw floats, and a float only partly written so far ends the loop.
    std::ifstream f(file_, std::ios::binary);
    float x;
    while (f.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);
    return samples;
  }
  // Index of the first audible sample (a left one), or the sample count when there is none yet.
  static std::size_t FirstAudible(const std::vector<float>& samples) {
    std::size_t first = 0;
    while (first < samples.size() && std::fabs(samples[first]) < 1e-4f) ++first;
    // Rounds down to an even index so that a slice from here starts with a left sample: 7 becomes
    // 6.
    return first - first % 2;
  }

  // The order of these members matters. The folder must exist before the path is built from it,
  // and the variables must be set before a test opens a device. Destruction runs the other way
  // round, so the environment is restored before the folder goes.
  ScratchDir scratch_{"disk-audio"};
  const fs::path file_ = scratch_.path() / "out.raw";
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv output_{"SDL_DISKAUDIOFILE", file_.string()};
};

TEST_F(AudioDeviceTest, DiskDeviceHearsThePitchedOneShot) {
  // The sound lasts 0.1 s at pitch 2; measure 50 ms from where it starts.
  const std::size_t span = 2 * kRate / 20;
  std::vector<float> samples;
  {
    // Lives in its own block so that the device is closed before the samples are judged.
    AudioSystem system(true);
    ASSERT_TRUE(system.hasOutput());
    auto clip = SineClip(440, 0.2f);
    AudioMixer::GroupSettings settings;
    settings.pitch = 2;
    system.mixer().Start(clip->data(), 1, settings, 1, false);
    // The driver writes in real time: wait for the measured span, however slow
    // this machine is today; the deadline only ends a run that hears nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Reads the whole file again on each pass. While all is silent FirstAudible returns the full
    // count, so the wanted length is out of reach and the loop goes on.
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      samples = Written();
    } while (samples.size() < FirstAudible(samples) + span && std::chrono::steady_clock::now() < deadline);
  }
  const std::size_t first = FirstAudible(samples);
  ASSERT_GE(samples.size(), first + span);
  // The span is 4410 values, or 2205 stereo frames. That is half of the pitched sound, so the
  // silence before and after it does not lower the measured frequency.
  const std::vector<float> audible(samples.begin() + first, samples.begin() + first + span);
  EXPECT_NEAR(DominantHz(audible), 880, 30);
}

// A window's device opens only once its first frame is on screen: until then sounds and the song go to
// the null device, and the song carries on from where it had got to on the real one.
TEST_F(AudioDeviceTest, ADeviceOpenedLaterTakesTheSongOverAtItsPosition) {
  // With outputLater the system starts on the null device even though an output was asked for;
  // OpenOutput makes the change.
  AudioSystem system(true, /*outputLater=*/true);
  EXPECT_FALSE(system.hasOutput());
  // A shipped song: an OGG stream, which the device seeks in and reports the position of.
  auto song = AudioClip::LoadFromFile((fs::path(TORVEL_GEN_DIR) / "Songs" / "Amber Sky.ogg").string(),
                                      AudioClip::LoadType::Streaming);
  ASSERT_EQ(song->loadState(), AudioClip::LoadState::Loaded);
  ASSERT_TRUE(system.music().Play(7, *song, false, 1, false));
  // Moves the null device's clock by hand, so 1.5 s of the song pass without waiting.
  system.music().Advance(1.5);
  EXPECT_TRUE(Written().empty()) << "nothing reaches the device before it opens";

  system.OpenOutput();
  ASSERT_TRUE(system.hasOutput());
  EXPECT_TRUE(system.music().IsPlaying(7));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // FirstAudible equals the sample count until something is heard, so this waits for the first
  // sound or the deadline.
  while (FirstAudible(Written()) >= Written().size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_LT(FirstAudible(Written()), Written().size()) << "the song is heard on the device";
  EXPECT_GE(system.music().Position(7), 1.5) << "it goes on from where the null device had got to";
  // The song now runs in real time while the test waits, so its position can only be checked
  // against a range.
  EXPECT_LT(system.music().Position(7), 4.0);
  system.OpenOutput();
  EXPECT_TRUE(system.hasOutput()) << "a second call changes nothing";
}

// Imported songs are all called "<n>.mp3" whatever they hold.
TEST_F(AudioDeviceTest, ASongNamedForAnotherFormatIsReadForWhatItHolds) {
  AudioSystem system(true);
  ASSERT_TRUE(system.hasOutput());
  const fs::path named = scratch_.path() / "32.mp3";
  // The copy holds an OGG stream under an mp3 name, so a loader that trusted the extension would
  // pick the wrong decoder and fail.
  fs::copy_file(fs::path(TORVEL_GEN_DIR) / "Songs" / "Amber Sky.ogg", named);
  auto song = AudioClip::LoadFromFile("file://" + named.string(), AudioClip::LoadType::Streaming);
  ASSERT_EQ(song->loadState(), AudioClip::LoadState::Loaded);
  // A real length shows that the stream was decoded; a failed clip would report 0.
  EXPECT_GT(song->length(), 1.0f);
  ASSERT_TRUE(system.music().Play(7, *song, false, 1, false));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FirstAudible(Written()) >= Written().size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_LT(FirstAudible(Written()), Written().size()) << "the song is heard on the device";
}
}  // namespace

// The sound effects and songs the build synthesizes, measured as the game
// will load them: through AudioClip, from the generated-content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Resources.h"

namespace {
constexpr int kRate = AudioDevice::kSampleRate;

// The left channel of a decoded clip (the generated files are mono).
std::vector<float> Left(const AudioClip& clip) {
  std::vector<float> out;
  const auto data = clip.data();
  for (std::size_t i = 0; i < data->data.size(); i += data->channels) out.push_back(data->data[i]);
  return out;
}

float PeakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

double Mean(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += x;
  return s.empty() ? 0 : sum / s.size();
}

double Energy(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return sum;
}

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// Two cascaded second-order sections (a 4th-order split), enough to tell
// where a sound's energy sits.
std::vector<float> Filtered(const std::vector<float>& in, double hz, bool high) {
  const double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
  const double b0 = high ? (1 + c) / 2 : (1 - c) / 2, b1 = high ? -(1 + c) : 1 - c, a0 = 1 + alpha;
  std::vector<float> out = in;
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : out) {
      const double y = (b0 * v + b1 * x1 + b0 * x2 + 2 * c * y1 - (1 - alpha) * y2) / a0;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = static_cast<float>(y);
    }
  }
  return out;
}

double HighShare(const std::vector<float>& s, double hz) { return Energy(Filtered(s, hz, true)) / Energy(s); }
double LowShare(const std::vector<float>& s, double hz) { return Energy(Filtered(s, hz, false)) / Energy(s); }

std::vector<float> Slice(const std::vector<float>& s, double from, double to) {
  const auto a = std::min(s.size(), static_cast<std::size_t>(from * s.size()));
  const auto b = std::min(s.size(), static_cast<std::size_t>(to * s.size()));
  return {s.begin() + a, s.begin() + b};
}

class GeneratedSoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR}); }
  static void TearDownTestSuite() { AudioDevice::Close(); }
};

struct Effect {
  const char* name;
  float minSeconds, maxSeconds;
};

constexpr Effect kEffects[] = {
    {"pass", 0.15f, 0.5f},   {"splash", 0.2f, 0.7f},  {"death", 0.6f, 1.8f}, {"coin", 0.3f, 1.0f},
    {"diamond", 0.6f, 2.0f}, {"crown", 0.8f, 2.5f},   {"win", 1.5f, 3.5f},   {"break1", 0.3f, 0.9f},
    {"break2", 0.3f, 0.9f},  {"click", 0.03f, 0.15f},
};

TEST_F(GeneratedSoundsTest, EveryEffectLoadsWithSoftEdgesNoOffsetAndFullLevel) {
  const std::size_t ms = kRate / 1000;
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.name);
    const auto clip = AudioClip::Load(std::string("sounds/") + e.name);
    ASSERT_EQ(clip->loadState(), AudioClip::LoadState::Loaded);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    const std::vector<float> s = Left(*clip);
    ASSERT_GT(s.size(), 10 * ms);
    // A click is a jump from silence: the edges must ramp, not step.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(PeakOf(s, 0, ms), 0.1f);
    EXPECT_LT(PeakOf(s, 0, 2 * ms), 0.15f);
    EXPECT_LT(PeakOf(s, s.size() - 2 * ms, s.size()), 0.03f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    const double peak = Db(PeakOf(s, 0, s.size()));
    EXPECT_GE(peak, -3);
    EXPECT_LE(peak, 0);
    EXPECT_LT(std::fabs(Mean(s)), 0.005);
  }
}

TEST_F(GeneratedSoundsTest, EachEffectSitsWhereItsCharacterSays) {
  auto load = [](const char* name) { return Left(*AudioClip::Load(std::string("sounds/") + name)); };
  // Bright pickups and the tick live high (the coin's notes are B5 and E6); the
  // landing thud below 500 Hz.
  EXPECT_GT(HighShare(load("coin"), 500), 0.85);
  EXPECT_GT(HighShare(load("diamond"), 1000), 0.8);
  EXPECT_GT(HighShare(load("click"), 1000), 0.5);
  EXPECT_GT(HighShare(load("pass"), 400), 0.7);
  EXPECT_GT(LowShare(load("splash"), 500), 0.6);
  // A break is a low thump and high debris at once.
  for (const char* name : {"break1", "break2"}) {
    SCOPED_TRACE(name);
    const auto s = load(name);
    EXPECT_GT(LowShare(s, 200), 0.1);
    EXPECT_GT(HighShare(s, 1000), 0.05);
  }
  // Death slides down: its end is much darker than its start.
  const auto death = load("death");
  EXPECT_GT(LowShare(Slice(death, 0.6, 0.85), 300), LowShare(Slice(death, 0.05, 0.3), 300) + 0.2);
  // The two break sounds are different sounds, not one file twice.
  EXPECT_NE(load("break1"), load("break2"));
}

TEST_F(GeneratedSoundsTest, ShippedSongsAreFullLevelMusicOfAMinuteOrMoreWithSilentEdges) {
  const auto songs = AudioClip::LoadAll("Songs", AudioClip::LoadType::Streaming);
  ASSERT_EQ(songs.size(), 31u);
  std::set<std::string> names;
  for (const auto& song : songs) {
    SCOPED_TRACE(song->name());
    EXPECT_TRUE(song->isStreamed());
    EXPECT_GE(song->length(), 55);
    EXPECT_LE(song->length(), 95);
    EXPECT_FALSE(song->name().empty());
    names.insert(song->name());

    const auto decoded = AudioClip::LoadFromFile(song->file().string());
    ASSERT_EQ(decoded->loadState(), AudioClip::LoadState::Loaded);
    const std::vector<float> s = Left(*decoded);
    const double peak = Db(PeakOf(s, 0, s.size()));
    EXPECT_GE(peak, -3);
    EXPECT_LE(peak, 0);
    EXPECT_LT(std::fabs(Mean(s)), 0.005);
    // Music all the way through: no second of dead air anywhere.
    double quietest = 0;
    for (std::size_t at = 0; at + kRate <= s.size(); at += kRate) {
      const std::vector<float> second(s.begin() + at, s.begin() + at + kRate);
      const double rms = Db(std::sqrt(Energy(second) / kRate));
      quietest = at == 0 ? rms : std::min(quietest, rms);
    }
    EXPECT_GT(quietest, -35);
    // Played in a loop it restarts from silence, so the restart cannot click.
    EXPECT_LT(PeakOf(s, 0, kRate / 500), 0.05f);
    EXPECT_LT(PeakOf(s, s.size() - kRate / 20, s.size()), 0.05f);
  }
  EXPECT_EQ(names.size(), songs.size());
}
}  // namespace

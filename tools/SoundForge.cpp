// Synthesizes the game's sound effects (sounds/*.wav, Btn/buttonsound.wav) and its shipped songs
// (Songs/*.ogg) into the generated-content folder given as the only argument.
// Everything is computed from fixed seeds, so every build writes the same files.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/OggWriter.h"
#include "tools/synth/SongComposer.h"
#include "tools/synth/SoundEffects.h"
#include "tools/synth/WavWriter.h"

namespace fs = std::filesystem;

namespace {
constexpr int kEffectRate = 44100;
// Songs stream from disk and make up most of the download: 24 kHz keeps these
// instruments' overtones up to 12 kHz, which phone speakers barely pass, and at
// about 30 kbit/s the 31 songs take 9 MB.
constexpr int kSongRate = 24000;
constexpr float kSongQuality = 0.1f;

// Removes audio files of ours that a former build wrote under names no longer made,
// so the song list never offers a song that is not shipped any more.
void RemoveStale(const fs::path& folder, const std::set<std::string>& keep) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string ext = p.extension().string();
    if ((ext == ".wav" || ext == ".ogg" || ext == ".tmp") && !keep.count(p.filename().string())) fs::remove(p, ec);
  }
}

bool WriteEffects(const fs::path& folder) {
  std::set<std::string> names;
  bool ok = true;
  for (const auto& [name, sound] : SoundEffects::All(kEffectRate)) {
    ok = WavWriter::Write(sound, folder / (name + ".wav")) && ok;
    names.insert(name + ".wav");
  }
  RemoveStale(folder, names);
  return ok;
}

// The older character store plays its button click from a folder of its own.
bool WriteButtonSound(const fs::path& folder) {
  return WavWriter::Write(SoundEffects::Click(kEffectRate), folder / "buttonsound.wav");
}

// Songs take most of the generation time, so a finished song is kept in a cache outside the build
// folder, keyed by this program's own bytes: a clean build reuses it, a changed generator does not.
fs::path SongCache() {
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::uint64_t hash = 1469598103934665603ull;
  for (char c; self.get(c);) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  fs::path base;
  if (const char* dir = std::getenv("TORVEL_SONG_CACHE"); dir && *dir) {
    base = dir;
  } else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    base = fs::path(xdg) / "torvel";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".cache" / "torvel";
  } else {
    return {};
  }
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return base / (std::string("songs-") + key);
}

bool WriteSongs(const fs::path& folder) {
  const std::vector<SongStyle> styles = SongComposer::ShippedStyles();
  std::set<std::string> names;
  for (const SongStyle& s : styles) names.insert(s.name + ".ogg");
  RemoveStale(folder, names);
  const fs::path cache = SongCache();
  std::error_code ec;
  if (!cache.empty()) fs::create_directories(cache, ec);
  const bool cached = !cache.empty() && !ec;
  // Songs are independent: compose and encode them on every core.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i = next++; i < styles.size(); i = next++) {
        const std::string file = styles[i].name + ".ogg";
        std::error_code e;
        if (cached && fs::is_regular_file(cache / file, e) &&
            fs::copy_file(cache / file, folder / file, fs::copy_options::overwrite_existing, e))
          continue;
        const Sound song = SongComposer(styles[i], kSongRate).Compose();
        if (!OggWriter::Write(song, folder / file, kSongQuality, styles[i].name)) {
          ok = false;
          continue;
        }
        // Written beside the cached copy and renamed, so a cut-off run never leaves half a song there.
        if (cached && fs::copy_file(folder / file, cache / (file + ".part"), fs::copy_options::overwrite_existing, e))
          fs::rename(cache / (file + ".part"), cache / file, e);
      }
    });
  for (std::thread& t : pool) t.join();
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: SoundForge GENERATED_DIR\n";
    return 2;
  }
  const fs::path root(argv[1]);
  std::error_code ec;
  fs::create_directories(root / "sounds", ec);
  fs::create_directories(root / "Songs", ec);
  fs::create_directories(root / "Btn", ec);
  if (ec) {
    std::cerr << "SoundForge: cannot create folders under " << root << ": " << ec.message() << "\n";
    return 1;
  }
  const bool effects = WriteEffects(root / "sounds");
  const bool button = WriteButtonSound(root / "Btn");
  const bool songs = WriteSongs(root / "Songs");
  return effects && button && songs ? 0 : 1;
}

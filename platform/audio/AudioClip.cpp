/*
 * Turns audio files or raw samples into clips, and turns failures into empty clips plus a log
 * line. Load and LoadAll search the packaged paths and LoadFromFile takes a local one; all three
 * end in LoadPath, which either decodes the file through SDL_mixer and hands the samples to
 * Create, or only probes it for streaming. Load alone goes through AssetCache, so the other two
 * build new clips on each call.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMusic.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace {
// Load tries these in order, so a .wav wins over an .ogg of the same name.
constexpr const char* kExtensions[] = {".wav", ".ogg", ".mp3"};

bool IsAudioFile(const fs::path& p) {
  std::string ext = p.extension().string();
  // Lower-casing lets "HIT.WAV" match; the unsigned char parameter matters because tolower is
  // undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// Compares whole path components, so "a/../b" is refused while "a..b" passes.
bool LeavesPackage(const fs::path& p) {
  if (p.is_absolute()) return true;
  return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}
}  // namespace

// The clip keeps its default Failed state and a non-null, empty sample buffer; a factory that
// succeeds must set the state to Loaded itself.
std::shared_ptr<AudioClip> AudioClip::Empty(std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if ((channels != 1 && channels != 2) || frequency <= 0) {
    Log::Warning("audio: clip " + name + " needs 1 or 2 channels and a positive rate; it stays empty");
    return Empty(std::move(name));
  }
  // Drops an incomplete last frame: 7 stereo samples become 6. The channel check above must come
  // first, since zero channels would divide by zero here.
  samples.resize(samples.size() - samples.size() % channels);
  auto data = std::make_shared<AudioSamples>();
  data->data = std::move(samples);
  data->channels = channels;
  data->frequency = frequency;
  auto clip = Empty(std::move(name));
  // 22050 frames at 44100 Hz give 0.5 seconds. This has to be read before data is moved into the
  // clip.
  clip->length_ = static_cast<float>(data->frames()) / frequency;
  clip->data_ = std::move(data);
  clip->state_ = LoadState::Loaded;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath, LoadType type) {
  const fs::path rel(resourcePath);
  std::optional<fs::path> found;
  if (IsAudioFile(rel)) {
    found = Resources::Locate(resourcePath);
  } else {
    // Anything without a known audio extension gets one appended, so "hit.v2" is looked up as
    // "hit.v2.wav" first.
    for (const char* ext : kExtensions)
      if ((found = Resources::Locate(std::string(resourcePath) + ext))) break;
  }
  if (!found) {
    Log::Warning("audio: no packaged clip " + std::string(resourcePath) + "; it plays silence");
    return Empty(rel.stem().string());
  }
  // A clip never changes once loaded, so every scene build shares one decode of the file.
  const std::string key = std::string(type == LoadType::Streaming ? "clip-stream:" : "clip:") + found->string();
  // The key carries the load type as well as the path, because the streamed and decoded clips of
  // one file are different objects.
  if (auto kept = AssetCache::Find<AudioClip>(key)) return kept;
  auto clip = LoadPath(*found, rel.stem().string(), type);
  // Failed clips are not kept, so a later Load tries the file again.
  if (clip->loadState() == LoadState::Loaded) AssetCache::Keep(key, clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(std::string_view address, LoadType type) {
  std::string_view path = address;
  if (path.substr(0, 7) == "file://") path.remove_prefix(7);
  const fs::path p(path);
  std::error_code ec;
  // The error_code overload makes an unreadable path count as not found instead of throwing.
  if (path.empty() || !fs::is_regular_file(p, ec)) {
    Log::Warning("audio: no audio file at " + std::string(address) + "; it plays silence");
    return Empty(p.stem().string());
  }
  return LoadPath(p, p.stem().string(), type);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder, LoadType type) {
  std::vector<std::shared_ptr<AudioClip>> out;
  const fs::path rel(folder);
  if (LeavesPackage(rel)) {
    Log::Warning("audio: resource folder " + std::string(folder) + " leaves the packaged files; no clips");
    return out;
  }
  // First search path wins for a name, as Locate does for single files.
  std::vector<std::pair<std::string, fs::path>> files;
  for (const fs::path& base : Resources::searchPaths()) {
    std::error_code ec;
    // A search path without this folder sets ec and is skipped; subfolders are not entered.
    for (fs::directory_iterator it(base / rel, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (!it->is_regular_file(ec) || !IsAudioFile(p)) continue;
      const std::string stem = p.stem().string();
      // Names are compared without extension, so "hit.ogg" is dropped when an earlier search path
      // gave "hit.wav".
      if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return f.first == stem; }))
        files.emplace_back(stem, p);
    }
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.second.filename() < b.second.filename(); });
  for (const auto& [stem, path] : files) out.push_back(LoadPath(path, stem, type));
  return out;
}

std::shared_ptr<AudioClip> AudioClip::LoadPath(const fs::path& path, std::string name, LoadType type) {
  // SDL_mixer decodes to the open device's format, so a device, if only the null one, must exist
  // before any file is read.
  if (!AudioDevice::EnsureOpen()) return Empty(std::move(name));
  if (type == LoadType::Streaming) {
    // The file is opened only to prove it readable and get its duration, then released; the clip
    // keeps just the path.
    Mix_Music* music = AudioMusic::Load(path);
    if (!music) {
      Log::Warning("audio: cannot read " + path.string() + " (" + Mix_GetError() + "); it plays silence");
      return Empty(std::move(name));
    }
    const double duration = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    auto clip = Empty(std::move(name));
    clip->streamed_ = true;
    clip->file_ = path;
    // Mix_MusicDuration is negative when the length is unknown; the clip is then still Loaded,
    // with length 0.
    clip->length_ = duration > 0 ? static_cast<float>(duration) : 0.0f;
    clip->state_ = LoadState::Loaded;
    return clip;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    Log::Warning("audio: cannot decode " + path.string() + " (" + Mix_GetError() + "); it plays silence");
    return Empty(std::move(name));
  }
  // The device was opened as float stereo at kSampleRate, so chunks arrive in that format.
  std::vector<float> samples(chunk->alen / sizeof(float));
  // alen counts bytes, so 8 bytes are two floats, one stereo frame. The copy must precede
  // Mix_FreeChunk, which releases the buffer.
  std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(float));
  Mix_FreeChunk(chunk);
  return Create(std::move(name), std::move(samples), AudioDevice::kChannels, AudioDevice::kSampleRate);
}

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSamples.h"
#include "platform/core/Object.h"

// A sound: either decoded into memory (sound effects) or a file streamed while
// it plays (songs). A clip that cannot be loaded is still a clip, empty and
// silent, with loadState Failed, so a missing file never crashes a caller.
class AudioClip final : public Object {
 public:
  // How a file is kept: decoded up front, or decoded while it plays.
  enum class LoadType { DecompressOnLoad, Streaming };
  // Whether the clip's data is usable.
  enum class LoadState { Loaded, Failed };

  // A packaged clip by resource path; without an extension .wav, .ogg and .mp3 are tried. A decoded
  // clip is decoded once per process and shared by every later load of the same file.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath, LoadType type = LoadType::DecompressOnLoad);
  // A clip from a local file address: a path or a "file://" URL.
  static std::shared_ptr<AudioClip> LoadFromFile(std::string_view address, LoadType type = LoadType::DecompressOnLoad);
  // Every packaged clip directly in a resource folder, ordered by file name.
  static std::vector<std::shared_ptr<AudioClip>> LoadAll(std::string_view folder,
                                                         LoadType type = LoadType::DecompressOnLoad);
  // A clip from samples made in code (generated sounds, tests).
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

  // Clip name: the file name without its extension.
  const std::string& name() const { return name_; }
  // Length in seconds.
  float length() const { return length_; }
  // Length in frames (0 for a streamed clip).
  int samples() const { return data_ ? data_->frames() : 0; }
  // Channels of the decoded data (streamed: the mixer's).
  int channels() const { return data_ ? data_->channels : 2; }
  // Frames per second of the decoded data.
  int frequency() const { return data_ ? data_->frequency : 44100; }
  // Loaded, or Failed for a missing or unreadable file.
  LoadState loadState() const { return state_; }
  // True when the clip is streamed from its file while it plays.
  bool isStreamed() const { return streamed_; }
  // File a streamed clip plays from.
  const std::filesystem::path& file() const { return file_; }
  // Decoded data (empty for streamed or failed clips).
  std::shared_ptr<const AudioSamples> data() const { return data_; }

  // Builds an empty clip; use the factories.
  AudioClip() = default;

 private:
  static std::shared_ptr<AudioClip> LoadPath(const std::filesystem::path& path, std::string name, LoadType type);
  static std::shared_ptr<AudioClip> Empty(std::string name);

  float length_ = 0;
  LoadState state_ = LoadState::Failed;
  bool streamed_ = false;
  std::filesystem::path file_;
  std::shared_ptr<const AudioSamples> data_ = std::make_shared<AudioSamples>();
};

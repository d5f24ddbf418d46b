#pragma once
#include <filesystem>
#include <string>

// Runs of the real game binary from tests, each in a folder of its own.
namespace GameBinary {
// What a run printed on standard output and how it exited (-1: did not exit normally).
struct Result {
  int status = -1;
  std::string out;
};

// Runs the game with shell-split arguments; standard error is dropped.
Result Run(const std::string& args);

// A fresh temporary folder, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
}  // namespace GameBinary

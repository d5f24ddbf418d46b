#pragma once
#include <string>

#include "support/ScratchDir.h"

// Runs of the real game binary from tests, each in a folder of its own.
namespace GameBinary {
// What a run printed on standard output and how it exited (-1: did not exit normally).
struct Result {
  int status = -1;
  std::string out;
};

// Runs the game with shell-split arguments; standard error is dropped.
Result Run(const std::string& args);
}  // namespace GameBinary

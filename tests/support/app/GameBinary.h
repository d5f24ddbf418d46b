#pragma once
#include <string>

#include "support/ScratchDir.h"

// Runs of the real game binary from tests, each in a folder of its own.
namespace GameBinary {
// What a run printed and how it exited (-1: did not exit normally).
struct Result {
  int status = -1;
  std::string out;
  std::string err;  // only kept by Shell
};

// Where the game binary of this build is, for tests that start it themselves.
std::string Path();
// Runs the game with shell-split arguments; standard error is dropped.
Result Run(const std::string& args);
// Runs a bash script in which $TORVEL is the game binary (for limits, signals and
// redirections around a run); the script's status, standard output and error.
Result Shell(const std::string& script);
}  // namespace GameBinary

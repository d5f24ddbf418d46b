/*
 * Runs the game binary through the shell and collects its exit status and output. Run and Shell
 * each build a command line for Capture, which reads a pipe to its end. The pipe carries standard
 * output only, so Shell sends standard error to a scratch file and reads it back.
 */
#include "support/GameBinary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace GameBinary {
namespace {
Result Capture(const std::string& cmd) {
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Single quotes for the shell: the script goes through as it is.
std::string Quoted(const std::string& text) {
  std::string q = "'";
  // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

std::string Path() { return TORVEL_BINARY; }

Result Run(const std::string& args) { return Capture(std::string(TORVEL_BINARY) + " " + args + " 2>/dev/null"); }

Result Shell(const std::string& script) {
  // Has to live until errFile has been read, as its destructor removes the folder.
  ScratchDir scratch("shell");
  const std::string errFile = (scratch.path() / "stderr").string();
  Result r = Capture("TORVEL=" + Quoted(TORVEL_BINARY) + " bash -c " + Quoted(script) + " 2>" + Quoted(errFile));
  std::ifstream in(errFile);
  std::stringstream err;
  err << in.rdbuf();
  r.err = err.str();
  return r;
}

}  // namespace GameBinary

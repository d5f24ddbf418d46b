#include "support/GameBinary.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>

namespace GameBinary {

Result Run(const std::string& args) {
  Result r;
  const std::string cmd = std::string(TORVEL_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace GameBinary

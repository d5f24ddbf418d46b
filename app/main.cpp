#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  // Blocks of a megabyte and more (pictures, textures, the software GL's buffers) are mapped on
  // their own, so freeing one hands it back at once; left to itself the allocator raises that
  // threshold after the first such free and carves later ones out of a heap that never shrinks,
  // which in a window run grows the resident set by some 30 MB over a few level changes.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions::Result parsed = AppOptions::Parse(args);
  if (!parsed.options) {
    std::fprintf(stderr, "torvel: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(AppOptions::HelpText().c_str(), stdout);
    return 0;
  }
  return GameApp(std::move(*parsed.options)).Run();
}

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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

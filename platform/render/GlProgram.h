#pragma once
#include <string>
#include <vector>

// Builds GL programs from source text, on the current context.
class GlProgram final {
 public:
  // Compiles both stages and links them, binding `attributes` to locations 0, 1, … first;
  // 0 with the driver's messages added to log when a stage does not compile or the program does not link.
  static unsigned Link(const std::string& vertex, const std::string& fragment, std::string& log,
                       const std::vector<const char*>& attributes = {});
};

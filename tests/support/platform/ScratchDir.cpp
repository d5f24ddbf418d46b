/*
 * Creates a uniquely named temporary folder and removes it with its contents; path_ stays empty if
 * creation fails.
 */
#include "support/ScratchDir.h"

#include <cstdlib>

ScratchDir::ScratchDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("torvel-" + prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

#pragma once
// Small helpers the level manager's files share; only they include this.
#include <string>
#include <vector>

#include "core/SavedDataCodec.h"

namespace BaseInternal {
inline std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> out;
  for (auto part : SavedDataCodec::Split(text, separator)) out.emplace_back(part);
  return out;
}
}  // namespace BaseInternal

#pragma once
#include <string>
#include <vector>

// What a load asks of a network beyond the ad unit: targeting keywords. The
// game asks plainly (no keywords); a network that cannot target ignores them.
struct AdRequest {
  std::vector<std::string> keywords;
};

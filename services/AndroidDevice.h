#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Device models known to run the game poorly, by manufacturer.
class AndroidDevice final {
 public:
  // True only when the lower-cased manufacturer is listed and its list holds
  // model exactly (case-sensitive).
  static bool checkLowPerformanceDevice(std::string_view manufacturer, std::string_view model);

  // Lower-case manufacturer name to model names.
  static const std::unordered_map<std::string, std::vector<std::string>>& _lowPerformanceDeviceModelList();
};

#include "services/AndroidDevice.h"

#include <algorithm>

const std::unordered_map<std::string, std::vector<std::string>>& AndroidDevice::_lowPerformanceDeviceModelList() {
  static const std::unordered_map<std::string, std::vector<std::string>> list = {
      {"smartisan", {}},
      {"meizu", {"魅族 M5 Note", "M463C"}},
      {"xiaomi", {}},
      {"lge", {"Nexus 5X"}},
  };
  return list;
}

bool AndroidDevice::checkLowPerformanceDevice(std::string_view manufacturer, std::string_view model) {
  // Manufacturer names are plain ASCII; only they are folded, model names
  // (some of them not ASCII) must match byte for byte.
  std::string key(manufacturer);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const auto& list = _lowPerformanceDeviceModelList();
  auto it = list.find(key);
  if (it == list.end()) return false;
  return std::find(it->second.begin(), it->second.end(), model) != it->second.end();
}

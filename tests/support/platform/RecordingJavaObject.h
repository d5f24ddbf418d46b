#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/JavaObject.h"

// The Java-side vibration object an Android build hands over, kept on the
// desktop as a record of the calls it received (method, arguments).
class RecordingJavaObject final : public JavaObject {
 public:
  using Calls = std::vector<std::pair<std::string, std::vector<int>>>;
  explicit RecordingJavaObject(Calls* calls) : calls_(calls) {}
  void Call(std::string_view method, const std::vector<int>& args) override {
    calls_->emplace_back(std::string(method), args);
  }

 private:
  Calls* calls_;
};

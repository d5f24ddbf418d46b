#pragma once
#include <memory>
#include <string>

#include "platform/device/JavaObject.h"
#include "services/InternalUtil.h"

// Android side of InternalUtil: system level, manufacturer, the low-performance
// flag and the vibration bridge to Java. The game never obtains the Java
// objects, so on every build the bridge stays empty and vibrate_start is false.
class AndroidUtil final : public InternalUtil {
 public:
  // The construction values are system level 19 and no manufacturer; a port
  // that reads the real ones passes them here.
  explicit AndroidUtil(int sdkLevel = 19, std::string manufacturer = {});

  const std::string& MANUFACTURER() const { return _MANUFACTURER; }
  int SDK_LEVEL() const { return _SDK_LEVEL; }
  bool hasLowPerformanceDevice() const { return _hasLowPerformanceDevice; }

  // Hands over the Java-side activity, system service and vibration objects (any may be empty).
  void SetJavaObjects(std::unique_ptr<JavaObject> activityMain, std::unique_ptr<JavaObject> systemUtil,
                      std::unique_ptr<JavaObject> vibrateUtil);

  // Below system level 21 every device counts as low-performance; above, only the listed models.
  void OnInitialize() override;
  // False, and nothing vibrates, without a vibration object.
  bool vibrate_start(int ms, int delay, int repeat) override;
  void vibrate_stop() override;

 private:
  std::unique_ptr<JavaObject> _activityMain;
  std::unique_ptr<JavaObject> _systemUtil;
  std::unique_ptr<JavaObject> _vibrateUtil;
  std::string _MANUFACTURER;
  int _SDK_LEVEL;
  bool _hasLowPerformanceDevice = false;
};

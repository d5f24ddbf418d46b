/*
 * Adds the Android rules to InternalUtil: OnInitialize decides the low-performance flag, and
 * vibration goes through a Java object that only SetJavaObjects supplies.
 */
#include "services/AndroidUtil.h"

#include "services/AndroidDevice.h"

AndroidUtil::AndroidUtil(int sdkLevel, std::string manufacturer)
    : _MANUFACTURER(std::move(manufacturer)), _SDK_LEVEL(sdkLevel) {}

void AndroidUtil::SetJavaObjects(std::unique_ptr<JavaObject> activityMain, std::unique_ptr<JavaObject> systemUtil,
                                 std::unique_ptr<JavaObject> vibrateUtil) {
  _activityMain = std::move(activityMain);
  _systemUtil = std::move(systemUtil);
  _vibrateUtil = std::move(vibrateUtil);
}

void AndroidUtil::OnInitialize() {
  // The base call comes first because it fills _BUILD_MODEL, which the device lookup below
  // compares.
  InternalUtil::OnInitialize();
  // At level 19 the first test already holds, so the list is not consulted.
  if (_SDK_LEVEL < 21 || AndroidDevice::checkLowPerformanceDevice(_MANUFACTURER, _BUILD_MODEL))
    _hasLowPerformanceDevice = true;
}

bool AndroidUtil::vibrate_start(int ms, int delay, int repeat) {
  if (!_vibrateUtil) return false;
  _vibrateUtil->Call("start", {ms, delay, repeat});
  return true;
}

// Without the bridge there is nothing to stop, and calling through it would crash.
void AndroidUtil::vibrate_stop() {
  if (_vibrateUtil) _vibrateUtil->Call("stop", {});
}

#include "services/InternalUtil.h"

#include "platform/core/Application.h"
#include "platform/device/SystemInfo.h"
#include "services/AndroidUtil.h"
#include "services/Debug.h"

std::unique_ptr<InternalUtil>& InternalUtil::_instance() {
  static std::unique_ptr<InternalUtil> instance;
  return instance;
}

InternalUtil& InternalUtil::Instance() {
  auto& instance = _instance();
  if (!instance) instance = std::make_unique<AndroidUtil>();
  return *instance;
}

void InternalUtil::Initialize() { Instance().OnInitialize(); }

void InternalUtil::Release() {
  auto& instance = _instance();
  if (!instance) return;
  instance->OnRelease();
  instance.reset();
}

void InternalUtil::OnRelease() { Debug::Log("[InternalUtil] Release ..."); }

void InternalUtil::OnInitialize() {
  Debug::Log("[InternalUtil] Initialize ...");
  _BUILD_MODEL = SystemInfo::deviceModel();
  _packageName = Application::identifier();
  _packageVersion = Application::version();
  _packageBundleCode = 0;
}

// A single vibration whatever was asked; the result is the instance's, so a
// device without a vibration bridge is not reported as having vibrated.
bool InternalUtil::vibrate_start(int ms, int, int) {
  Debug::Log("[InternalUtil] vibrate ...");
  return Instance().vibrate_start(ms, 0, -1);
}

void InternalUtil::vibrate_stop() {}

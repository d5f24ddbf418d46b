#pragma once
#include <memory>
#include <string>

// The game's platform-neutral access to device facts and vibration. The one
// instance is always the Android implementation (AndroidUtil).
class InternalUtil {
 public:
  virtual ~InternalUtil() = default;
  InternalUtil(const InternalUtil&) = delete;
  InternalUtil& operator=(const InternalUtil&) = delete;

  // The instance, created on first use (again after a Release), so callers
  // never meet an empty one. Do not keep the reference across a Release.
  static InternalUtil& Instance();
  // Runs the instance's OnInitialize.
  static void Initialize();
  // Runs the instance's OnRelease, if there is one, and drops it.
  static void Release();

  const std::string& BUILD_MODEL() const { return _BUILD_MODEL; }
  const std::string& packageName() const { return _packageName; }
  const std::string& packageVersion() const { return _packageVersion; }
  int packageBundleCode() const { return _packageBundleCode; }

  virtual void OnRelease();
  // Reads the device model and the application's identifier and version.
  virtual void OnInitialize();
  // Asks the instance for a single vibration of ms; true when it vibrated.
  virtual bool vibrate_start(int ms, int delay, int repeat);
  virtual void vibrate_stop();

 protected:
  InternalUtil() = default;

  std::string _BUILD_MODEL;
  std::string _packageName;
  std::string _packageVersion;
  int _packageBundleCode = 0;

 private:
  static std::unique_ptr<InternalUtil>& _instance();
};

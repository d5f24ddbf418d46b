#pragma once
#include <string>

// Facts and switches of the running application.
class Application final {
 public:
  // Frames per second the window loop aims for (-1: as fast as vsync allows).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // True in --headless runs (null renderer, no audio device, fixed frame time).
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool on) { headless_ = on; }
  // Asks the main loop to end after this frame.
  static void Quit() { quit_ = true; }
  static bool quitRequested() { return quit_; }
  static void ClearQuit() { quit_ = false; }
  // Two-letter system language (from --language, LC_ALL or LANG), e.g. "en".
  static const std::string& systemLanguage() { return language_; }
  static void SetSystemLanguage(std::string lang) { language_ = std::move(lang); }
  // Full system locale as given (e.g. "zh_CN.UTF-8", "zh-Hant"): the script or region that the two letters lose.
  static const std::string& systemLocale() { return locale_; }
  // Sets the locale and, from its first two letters, the language.
  static void SetSystemLocale(std::string locale) {
    language_ = locale.substr(0, 2);
    locale_ = std::move(locale);
  }
  // Application version shown in menus and reports.
  static const char* version() { return "1.0.0"; }
  // Package name of the app.
  static const char* identifier() { return "com.torvel.game"; }

 private:
  static inline int targetFrameRate_ = -1;
  static inline bool headless_ = false;
  static inline bool quit_ = false;
  static inline std::string language_ = "en";
  static inline std::string locale_;
};

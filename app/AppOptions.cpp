/*
 * Turns the command line into checked options or into one message saying what is wrong, and holds
 * the help text for the same switches. Parse walks the arguments once from left to right, fills a
 * local set of defaults and gives up at the first bad switch or value, so the caller gets either
 * complete options or a message. Whether a scene index or name exists is not checked here but when
 * GameApp::Setup loads it.
 */
#include "app/AppOptions.h"

#include <charconv>

#include "scenes/GameScenes.h"

namespace {
// Takes the whole text or fails. from_chars stops at the first character that does not fit, so
// "12x" leaves ptr short of end and is refused, as are leading blanks and a plus sign. A number
// too big for T comes back as an error in ec instead of wrapping.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::string AppOptions::HelpText() {
  std::string samples;
  for (const char* name : GameScenes::kSampleScenes) samples += std::string(samples.empty() ? "" : ", ") + name;
  return "usage: torvel [switches]\n"
         "  --headless         no window, no audio device, fixed 1/60 s frame time\n"
         "  --data-dir DIR     folder for saves and imported songs (default $XDG_DATA_HOME/torvel)\n"
         "  --scene N|NAME     start in the scene of that build index (0-4) or name\n"
         "                     (" +
         samples +
         "); default 0\n"
         "  --level N          selected stage number, 0-based (at most 999999), before the first scene\n"
         "                     loads; default: the level the save has reached\n"
         "  --autoplay         the built-in bot plays the level\n"
         "  --autoplay-miss    the bot plays, but steers the ball onto a hazard (the fail screen)\n"
         "  --frames N         stop after N frames\n"
         "  --until EVENT      stop at the first win, fail or end (win or fail)\n"
         "  --seed N           seed the shared random generator (repeatable runs)\n"
         "  --screenshot FILE  write the last frame as PNG (offscreen when headless)\n"
         "  --size WxH         picture size of a headless run in pixels (a window fits its display);\n"
         "                     default 720x1280\n"
         "  --summary          print one JSON line about the run at exit\n"
         "  --debug-overlay    show the frame-rate label and the log panel over every scene\n"
         "  --language CODE    game language or locale: en de it es pt ja zh_CN fr ru; default from LANG\n"
         "  --verbose          show the whole engine log on standard error\n"
         "  --help             this text\n"
         "exit status: 0 done (also after SIGINT or SIGTERM), 1 the screenshot or the summary could not be\n"
         "written, 2 a bad switch or value, 3 the data folder is in use by another running game\n";
}

AppOptions::Result AppOptions::Parse(const std::vector<std::string>& args) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value never starts with "--": "--data-dir --headless" forgot the folder, it does not name one.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      // Moves i onto the value, so the loop's own ++i then goes on to the next switch.
      out = args[++i];
      return true;
    };
    // Fresh for each switch and still empty when value() fails, so a missing value is reported as
    // got ''.
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-miss") {
      o.autoplay = true;
      o.autoplayMiss = true;
    } else if (a == "--summary") {
      o.summary = true;
    } else if (a == "--debug-overlay") {
      o.debugOverlay = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad switch later in the line still gives its error
      // instead of the help.
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
      o.dataDir = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return {std::nullopt, "--scene needs a build index or a scene name"};
      // Digits alone make a build index, anything else is a name: "3" sets sceneIndex to 3, "3a"
      // is looked up as a name. Digits too many for an int are an error, not a name.
      if (v.find_first_not_of("0123456789") == std::string::npos) {
        int n = 0;
        if (!ParseNumber(v, n))
          return {std::nullopt, "--scene needs a build index of the build list or a scene name, got '" + v + "'"};
        o.sceneIndex = n;
      }
      o.scene = v;
    } else if (a == "--level") {
      int n = 0;
      // "-1" gets past value(), which refuses only a leading "--", so the lower bound has to be
      // tested here.
      if (!value(v) || !ParseNumber(v, n) || n < 0 || n > kMaxLevel)
        return {std::nullopt,
                "--level needs a stage number from 0 to " + std::to_string(kMaxLevel) + ", got '" + v + "'"};
      o.level = n;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1)
        return {std::nullopt, "--frames needs a frame count of 1 or more, got '" + v + "'"};
      o.frames = n;
    } else if (a == "--until") {
      if (!value(v) || (v != "win" && v != "fail" && v != "end"))
        return {std::nullopt, "--until needs win, fail or end, got '" + v + "'"};
      o.until = v;
    } else if (a == "--seed") {
      // Unsigned on purpose: from_chars then refuses a minus sign, and 4294967296 is out of range.
      std::uint32_t n = 0;
      if (!value(v) || !ParseNumber(v, n))
        return {std::nullopt, "--seed needs a number from 0 to 4294967295, got '" + v + "'"};
      o.seed = n;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return {std::nullopt, "--screenshot needs a file name"};
      o.screenshot = v;
    } else if (a == "--size") {
      // A missing value and a value without an x both end as npos, which the next test catches
      // before it splits the text. "720x1280" has its x at 3 and gives "720" and "1280"; "720x"
      // leaves an empty height, which ParseNumber refuses.
      const std::size_t x = value(v) ? v.find('x') : std::string::npos;
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
          h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
        return {std::nullopt, "--size needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxPictureSide) +
                                  ", got '" + v + "'"};
      o.width = w;
      o.height = h;
    } else if (a == "--language") {
      if (!value(v) || v.empty()) return {std::nullopt, "--language needs a language code"};
      o.language = v;
    } else {
      return {std::nullopt, "unknown switch '" + a + "' (see --help)"};
    }
  }
  return {o, ""};
}

#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Per-frame timing table of the big frame steps ("UI", "Base", "mc",
// "MainCamera"). Each step calls SetStart then SetEnd with its elapsed
// milliseconds; the first SetStart of a section already in the table means a
// frame has passed, so the table is reported to the engine log and restarted.
class PerformanceRecoder final {
 public:
  using Entry = std::pair<std::string, std::int64_t>;
  using TimePoint = std::chrono::steady_clock::time_point;

  // Adds name with 0, or reports and empties the table when name is already there.
  static void SetStart(std::string_view name);
  // Records the last duration of name in milliseconds.
  static void SetEnd(std::string_view name, std::int64_t mills);

  // Times one frame step from its construction to the end of its scope: SetStart, then SetEnd with the
  // whole milliseconds spent.
  class Section {
   public:
    explicit Section(std::string_view name) : name_(name), begun_(Now()) { SetStart(name_); }
    ~Section() {
      const auto spent = Now() - begun_;
      SetEnd(name_, std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

   private:
    std::string_view name_;
    TimePoint begun_;
  };

  // The clock sections read: the steady clock, or a test's own until it passes nullptr.
  static void SetClock(TimePoint (*now)());

  // Sections in the order first recorded this frame.
  static const std::vector<Entry>& datas() { return _datas(); }
  // Empties the table without reporting (the frame-rate overlay's start, tests).
  static void Clear() { _datas().clear(); }

 private:
  // A handful of sections: a flat list beats a hash map and keeps the report
  // in the order the steps ran.
  static std::vector<Entry>& _datas();
  static Entry* FindEntry(std::string_view name);
  static TimePoint Now();
};

/*
 * Keeps one process-wide list of section timings. The first start of a name adds a row with 0 and
 * the end fills it in; a start that finds its name already listed logs every row and empties the
 * list.
 */
#include "services/PerformanceRecoder.h"

#include "platform/core/Log.h"

namespace {
PerformanceRecoder::TimePoint (*g_now)() = nullptr;
}

void PerformanceRecoder::SetClock(TimePoint (*now)()) { g_now = now; }

PerformanceRecoder::TimePoint PerformanceRecoder::Now() { return g_now ? g_now() : std::chrono::steady_clock::now(); }

std::vector<PerformanceRecoder::Entry>& PerformanceRecoder::_datas() {
  static std::vector<Entry> datas;
  return datas;
}

PerformanceRecoder::Entry* PerformanceRecoder::FindEntry(std::string_view name) {
  for (auto& e : _datas())
    if (e.first == name) return &e;
  return nullptr;
}

void PerformanceRecoder::SetStart(std::string_view name) {
  auto& datas = _datas();
  if (!FindEntry(name)) {
    datas.emplace_back(std::string(name), 0);
    return;
  }
  for (const auto& [section, mills] : datas) Log::Trace("<" + section + "> : " + std::to_string(mills) + " ms");
  datas.clear();
}

void PerformanceRecoder::SetEnd(std::string_view name, std::int64_t mills) {
  if (Entry* e = FindEntry(name)) {
    e->second = mills;
    return;
  }
  // Also the path of the section whose start has just cleared the list: SetStart adds no row then.
  _datas().emplace_back(std::string(name), mills);
}

#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A callback (sender, arguments) that can combine several targets, each with
// the name of its method: C++ has no reflection, so the name is given when
// the handler is built and shows in the queue's log lines.
template <class TArgs>
class SyncEventHandler {
 public:
  using Callback = std::function<void(void* sender, TArgs& args)>;

  SyncEventHandler() = default;
  SyncEventHandler(std::string method, Callback callback) {
    if (callback) targets_.push_back({NextId(), std::move(method), std::move(callback)});
  }

  explicit operator bool() const { return !targets_.empty(); }
  // Name of the last combined target's method, as a delegate reports it; empty when none.
  std::string method() const { return targets_.empty() ? std::string() : targets_.back().method; }

  // Calls every target in the order they were combined.
  void operator()(void* sender, TArgs& args) const {
    // A target may change this handler; call over a copy.
    const std::vector<Target> targets = targets_;
    for (const Target& t : targets) t.callback(sender, args);
  }

  SyncEventHandler& operator+=(const SyncEventHandler& other) {
    targets_.insert(targets_.end(), other.targets_.begin(), other.targets_.end());
    return *this;
  }
  // Removes the last occurrence of each of other's targets (copies share identities).
  SyncEventHandler& operator-=(const SyncEventHandler& other) {
    for (const Target& t : other.targets_) {
      auto it = std::find_if(targets_.rbegin(), targets_.rend(), [&](const Target& x) { return x.id == t.id; });
      if (it != targets_.rend()) targets_.erase(std::next(it).base());
    }
    return *this;
  }

 private:
  struct Target {
    std::uint64_t id;
    std::string method;
    Callback callback;
  };
  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
  std::vector<Target> targets_;
};

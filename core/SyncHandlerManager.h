#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/SyncHandler.h"

// The main-thread call queue: any thread posts, the main thread runs one call
// per pump in ascending priority (equal priorities in posting order). A call
// stays queued for one pump after it ran. The list lock is the only lock of
// the game and is never held while a call runs, so a call may post more.
class SyncHandlerManager {
 public:
  // How a waiting worker reads the time and lets it pass: the steady clock and a
  // real sleep, or a test's clock that only its sleeps move on.
  struct WaitClock {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> sleep;
    static WaitClock Steady();
  };

  explicit SyncHandlerManager(WaitClock waitClock = WaitClock::Steady());

  // Posts a call; false for an empty one. On the main thread the queue is pumped at once.
  bool SyncCallHandler(const std::shared_ptr<SyncHandler>& handler);
  // Inserts a call by priority without pumping; false for an empty one.
  bool AddCallHandler(const std::shared_ptr<SyncHandler>& handler);
  // Blocks a worker thread until the call completed or ms passed (polled every 50 ms); true when completed.
  bool SyncCallWait(const std::shared_ptr<SyncHandler>& handler, int ms) const;

  // Makes the calling thread the main thread.
  void onStart();
  // One pump per frame.
  void onUpdate() { CallHandlerList(); }
  // Runs the head call, or drops it when it already ran.
  void CallHandlerList();
  // Runs one call unless it is empty or already completed.
  bool CallHandler(int index, void* sender, const std::shared_ptr<SyncHandler>& handler);

  // Calls posted minus calls removed.
  int handlerCount() const;
  // Calls still in the queue, run ones included.
  std::size_t queuedCount() const;

 private:
  std::atomic<std::thread::id> _threadId;
  int _handlerCount = 0;
  std::vector<std::shared_ptr<SyncHandler>> _handlerList;
  mutable std::mutex _handlerListLock;
  // Set while the main thread runs a call: a post from inside that call must
  // not pump again, or the running call, still at the head, would run twice.
  bool pumping_ = false;
  const WaitClock waitClock_;
};

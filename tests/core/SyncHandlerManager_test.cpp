/*
 * Checks the queue through which threads hand calls to the main thread. Each pump by
 * CallHandlerList runs at most one call, lowest priority number first, and a call that has run
 * stays queued until the next pump drops it. The thread that calls onStart counts as the main
 * thread: its post to an empty queue runs at once and its wait does not block. A worker's wait
 * polls until the call completes or the time is up. Most tests drive the manager directly, some
 * with a clock moved by hand, and one goes through BehaviourSync with real threads.
 */
#include "core/SyncHandlerManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/BehaviourSync.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
std::shared_ptr<SyncHandler> MakeCall(std::string name, int priority, std::vector<std::string>* ran) {
  // The name is copied because the call runs after this function has returned. The vector is only
  // pointed to, so it must outlive the call.
  SyncEventHandler<SyncEventArgs> h(name, [ran, name](void*, SyncEventArgs&) { ran->push_back(name); });
  return std::make_shared<SyncHandler>(h, SyncEventArgs(), priority);
}

void PumpUntilEmpty(SyncHandlerManager& m) {
  // Each call takes two pumps, one to run and one to be dropped, so five calls need ten. The limit
  // of 100 keeps a queue that never empties from hanging the test.
  for (int i = 0; i < 100 && m.queuedCount() > 0; ++i) m.CallHandlerList();
}

TEST(SyncHandlerManagerTest, RunsByAscendingPriorityAndPostingOrderWithinEqualPriorities) {
  struct Case {
    std::vector<std::pair<std::string, int>> posted;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"p5", 5}, {"p1", 1}, {"p3", 3}}, {"p1", "p3", "p5"}},
      {{{"a", 2}, {"b", 2}, {"c", 2}}, {"a", "b", "c"}},
      {{{"x3", 3}, {"y1", 1}, {"z3", 3}, {"w1", 1}, {"v0", 0}}, {"v0", "y1", "w1", "x3", "z3"}},
  };
  for (const Case& c : cases) {
    SyncHandlerManager m;
    std::vector<std::string> ran;
    // AddCallHandler only queues, so every call is in place before the first pump. In the last
    // case v0 goes first, then y1 before w1 and x3 before z3, as they were posted.
    for (const auto& [name, priority] : c.posted) m.AddCallHandler(MakeCall(name, priority, &ran));
    PumpUntilEmpty(m);
    EXPECT_EQ(ran, c.expected);
    EXPECT_EQ(m.handlerCount(), 0);
  }
}

TEST(SyncHandlerManagerTest, AtMostOneCallPerPumpAndRemovedOnTheNext) {
  SyncHandlerManager m;
  std::vector<std::string> ran;
  m.AddCallHandler(MakeCall("first", 1, &ran));
  m.AddCallHandler(MakeCall("second", 1, &ran));
  m.CallHandlerList();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  // "first" has run but still counts as queued.
  EXPECT_EQ(m.queuedCount(), 2u);
  m.CallHandlerList();  // drops "first", runs nothing
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(m.queuedCount(), 1u);
  m.CallHandlerList();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST(SyncHandlerManagerTest, MainThreadPostRunsAtOnceWhenQueueIsEmptyAndStaysUntilNextPump) {
  SyncHandlerManager m;
  m.onStart();
  std::vector<std::string> ran;
  auto call = MakeCall("now", 4, &ran);
  // The call runs inside the post, so it is already complete when SyncCallHandler returns.
  EXPECT_TRUE(m.SyncCallHandler(call));
  EXPECT_TRUE(call->completed);
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
  EXPECT_EQ(m.queuedCount(), 1u);
  EXPECT_EQ(m.handlerCount(), 1);
  // The finished call is dropped here and not run again: the list of runs still has one entry.
  m.CallHandlerList();
  EXPECT_EQ(m.queuedCount(), 0u);
  EXPECT_EQ(m.handlerCount(), 0);
  EXPECT_EQ(ran.size(), 1u);
}

TEST(SyncHandlerManagerTest, EmptyPostIsRefused) {
  SyncHandlerManager m;
  EXPECT_FALSE(m.SyncCallHandler(nullptr));
  EXPECT_FALSE(m.AddCallHandler(nullptr));
  EXPECT_EQ(m.queuedCount(), 0u);
}

TEST(SyncHandlerManagerTest, CallPostingFromInsideItselfOnTheMainThreadRunsOnce) {
  SyncHandlerManager m;
  m.onStart();
  std::vector<std::string> ran;
  auto inner = MakeCall("inner", 0, &ran);
  // Captures by reference, which holds because the call is run and dropped before the test's
  // locals go away.
  SyncEventHandler<SyncEventArgs> outerFn("outer", [&](void*, SyncEventArgs&) {
    ran.push_back("outer");
    // The outer call is still in the queue while it runs, so the queue is not empty and inner is
    // queued instead of running nested.
    m.SyncCallHandler(inner);
  });
  m.SyncCallHandler(std::make_shared<SyncHandler>(outerFn, SyncEventArgs(), 0));
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  PumpUntilEmpty(m);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

// A wait clock that only the manager's own sleeps move on: a wait takes no
// real time, and how long it waited is exact whatever the machine's load.
class ManualWaitClock {
 public:
  // Both functions keep a pointer to this object, so it must outlive the manager. The tests
  // declare it first for that reason.
  SyncHandlerManager::WaitClock clock() {
    return {[this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(elapsedMs_.load())); },
            [this](std::chrono::milliseconds span) {
              // The time moves on before onSleep runs, so the callback sees the time at the end of
              // the sleep.
              elapsedMs_ += span.count();
              if (onSleep) onSleep();
            }};
  }
  long elapsedMs() const { return elapsedMs_.load(); }
  void Restart() { elapsedMs_ = 0; }
  // Runs after each sleep, on the waiting thread.
  std::function<void()> onSleep;

 private:
  // Atomic because the waiting worker adds to it while the test's own thread reads and restarts
  // it.
  std::atomic<long> elapsedMs_{0};
};

// SyncCallWait blocks only a worker: wait on a thread of its own.
bool WaitOnAWorker(const SyncHandlerManager& m, const std::shared_ptr<SyncHandler>& h, int ms) {
  // The async policy forces a new thread; a deferred call would run in get() on the main thread,
  // where the wait does not block. get() returns only when the worker is done, so the reference to
  // the manager stays valid.
  return std::async(std::launch::async, [&m, h, ms] { return m.SyncCallWait(h, ms); }).get();
}

TEST(SyncHandlerManagerTest, AWorkerWaitsUntilTheCallCompletesOrTheFirstPollPastItsTimeout) {
  ManualWaitClock waitClock;
  SyncHandlerManager m(waitClock.clock());
  m.onStart();
  std::vector<std::string> ran;
  auto done = MakeCall("done", 0, &ran);
  // Posted on the main thread to an empty queue, so it has completed before a worker asks for it.
  m.SyncCallHandler(done);
  // Never posted, so it cannot complete and each wait for it must time out.
  auto never = MakeCall("never", 0, &ran);

  EXPECT_TRUE(WaitOnAWorker(m, done, 5000));
  EXPECT_EQ(waitClock.elapsedMs(), 0) << "a completed call is not waited for";

  waitClock.Restart();
  EXPECT_FALSE(WaitOnAWorker(m, never, 120));
  EXPECT_GE(waitClock.elapsedMs(), 120);
  // With polls 50 ms apart, a timeout of 120 is noticed at 150, after the polls at 50 and 100.
  EXPECT_LT(waitClock.elapsedMs(), 120 + 50) << "it gives up at the first poll past the timeout";

  waitClock.Restart();
  EXPECT_FALSE(WaitOnAWorker(m, never, 0));
  EXPECT_EQ(waitClock.elapsedMs(), 50) << "a zero timeout still sleeps one poll";

  // Standing in for the main thread, the clock completes the call during the second poll.
  waitClock.Restart();
  auto later = MakeCall("later", 0, &ran);
  // Set while no worker is running. The second sleep of 50 brings the clock to 100 and marks the
  // call complete, so the wait ends there and not at 5000.
  waitClock.onSleep = [&] {
    if (waitClock.elapsedMs() == 100) later->completed = true;
  };
  EXPECT_TRUE(WaitOnAWorker(m, later, 5000));
  EXPECT_EQ(waitClock.elapsedMs(), 100);
}

TEST(SyncHandlerManagerTest, WaitOnTheMainThreadDoesNotBlock) {
  ManualWaitClock waitClock;
  SyncHandlerManager m(waitClock.clock());
  m.onStart();
  std::vector<std::string> ran;
  auto never = MakeCall("never", 0, &ran);
  // The wait gives up at once: the main thread is the one that would have to run the call, so
  // blocking it could only use up the timeout.
  EXPECT_FALSE(m.SyncCallWait(never, 5000));
  EXPECT_EQ(waitClock.elapsedMs(), 0);
}

class BehaviourSyncTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(BehaviourSyncTest, WorkerPostsRunInPriorityOrderOnTheMainThreadWhileWorkersWait) {
  auto* sync = GameObject::Create("sync")->AddComponent<BehaviourSync>();
  SyncHandlerManager& m = sync->syncHandlerManager();
  Engine::Tick(1.0f / 60);  // Start: this thread is the main thread

  const std::thread::id mainId = std::this_thread::get_id();
  // order and runThreads need no lock, as only the calls write them and those run on the main
  // thread.
  std::vector<int> order;
  std::vector<std::thread::id> runThreads;
  std::vector<int> waited(3, 0);  // one element per worker: no shared bits
  std::vector<std::thread> workers;
  const int priorities[] = {5, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const int p = priorities[i];
    // p is captured by copy because it ends with this turn of the loop, long before the call runs.
    auto call = std::make_shared<SyncHandler>(
        SyncEventHandler<SyncEventArgs>("Priority" + std::to_string(p),
                                        [&, p](void*, SyncEventArgs&) {
                                          order.push_back(p);
                                          runThreads.push_back(std::this_thread::get_id());
                                        }),
        SyncEventArgs(), p);
    // call and i are copied for the same reason: the thread outlives the loop turn that starts it.
    workers.emplace_back([&m, &waited, call, i] {
      m.SyncCallHandler(call);
      // Stores 1 if the call completed and 0 if the wait timed out.
      waited[i] = m.SyncCallWait(call, 10000);
    });
    // Posting order is part of what is tested: let each worker post before the next starts.
    while (m.handlerCount() < i + 1) std::this_thread::yield();
  }
  // No tick runs until all three calls are posted, so priorities 5, 1 and 3 alone decide the
  // order. The frame limit ends the loop even if a call never runs.
  for (int frame = 0; frame < 200 && order.size() < 3; ++frame) Engine::Tick(1.0f / 60);
  // The joins come before waited is read, as the workers write to it.
  for (auto& w : workers) w.join();

  EXPECT_EQ(order, (std::vector<int>{1, 3, 5}));
  for (const auto& id : runThreads) EXPECT_EQ(id, mainId);
  EXPECT_EQ(waited, (std::vector<int>{1, 1, 1}));
}

TEST(SyncEventTest, HandlersCombineAndRemoveAndArgsCarryTheError) {
  std::vector<std::string> ran;
  SyncEventHandler<SyncEventArgs> a("A", [&](void*, SyncEventArgs&) { ran.push_back("A"); });
  SyncEventHandler<SyncEventArgs> b("B", [&](void*, SyncEventArgs&) { ran.push_back("B"); });
  SyncHandler call(a, SyncEventArgs(), 0);
  call.addHandler(b);
  call.exe(nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  // Removes only that handler; b stays and runs alone on the next exe.
  call.removeHandler(a);
  ran.clear();
  call.exe(nullptr);
  EXPECT_EQ(ran, std::vector<std::string>{"B"});
  // The name comes from the handler the call was made with and stays after that handler is
  // removed.
  EXPECT_EQ(call.name, "A");

  const SyncEventArgs ok(std::nullopt, 7);
  EXPECT_FALSE(ok.ErrorFlag);
  EXPECT_EQ(std::any_cast<int>(ok.Data), 7);
  const SyncEventArgs bad(std::string("boom"), {});
  EXPECT_TRUE(bad.ErrorFlag);
  EXPECT_EQ(bad.ErrorMessage, "boom");
  // The presence of an error text decides the flag, not its content, so an empty string still
  // counts as an error.
  const SyncEventArgs emptyError(std::string(), {});
  EXPECT_TRUE(emptyError.ErrorFlag);
}
}  // namespace

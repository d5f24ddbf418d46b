#pragma once
#include <coroutine>
#include <exception>
#include <utility>

// A routine that waits across frames: a C++20 coroutine returning Routine.
// Inside it, co_await NextFrame{}, WaitForSeconds{s}, WaitForSecondsRealtime{s}
// or another Routine (which runs to its end first). Start it with
// Component::StartCoroutine; the engine resumes it on the main thread.
class Routine {
 public:
  enum class WaitKind { None, Frame, Scaled, Real, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  // scaled or real time at which the wait ends
    long frame = 0;    // frame in which a frame wait began
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it as a child: the caller continues after it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Engine: runs the chain one step if its wait is over; true when it ended.
  static bool Step(Handle h);
  // Engine: destroys the chain (children first).
  static void DestroyChain(Handle h);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for scaled seconds (stretched by the time scale, frozen at scale 0).
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

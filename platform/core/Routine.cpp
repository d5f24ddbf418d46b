/*
 * Drives coroutines that wait across frames. Each awaiter records in the promise what the routine
 * waits for; Step, called on the outermost handle, checks that record and resumes the routine once
 * the wait is over. An awaited Routine hangs below its parent through the promise's child handle,
 * so a whole chain is stepped and destroyed from one handle.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

// An awaiting parent does not see the exception: it continues as if the child had finished.
void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends; the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) DestroyChain(handle_);
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) DestroyChain(handle_);
}

bool Routine::await_suspend(Handle parent) noexcept {
  // The child now belongs to the parent's chain; run it up to its first wait.
  Handle child = Release();
  child.resume();
  if (child.done()) {
    child.destroy();
    return false;  // nothing to wait for: the parent goes straight on
  }
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  return true;
}

namespace {
bool WaitOver(const Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::Frame:
      // A wait begun in frame 10 ends in frame 11 at the earliest, even if Step runs again within
      // frame 10.
      return Time::frameCount() > p.frame;
    case Routine::WaitKind::Scaled:
      return Time::time() >= p.until;
    case Routine::WaitKind::Real:
      return Time::realtimeSinceStartup() >= p.until;
    case Routine::WaitKind::Child:
      return false;
  }
  return true;
}
}  // namespace

bool Routine::Step(Handle h) {
  if (h.done()) return true;
  auto& p = h.promise();
  if (p.wait == WaitKind::Child) {
    // Depth first: the parent resumes in the same step in which its child ends, so no frame is
    // lost between them.
    if (!Step(p.child)) return false;
    p.child.destroy();
    p.child = {};
    p.wait = WaitKind::None;
  } else if (!WaitOver(p)) {
    return false;
  }
  // Cleared before resuming, since the routine may set its next wait while it runs.
  p.wait = WaitKind::None;
  h.resume();
  return h.done();
}

void Routine::DestroyChain(Handle h) {
  if (h.promise().child) DestroyChain(h.promise().child);
  h.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Frame;
  h.promise().frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Scaled;
  h.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Real;
  h.promise().until = Time::realtimeSinceStartup() + seconds;
}

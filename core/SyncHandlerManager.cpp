/*
 * Runs calls posted from any thread on the main thread, one per pump. Posting inserts into a list
 * sorted by priority; a pump either runs the head or removes it if it has already run. Workers
 * learn of the end by polling the call's completed flag. The lock covers the list and its count,
 * and is released before a callback runs.
 */
#include "core/SyncHandlerManager.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace {
std::string ThreadText(std::thread::id id) {
  std::ostringstream out;
  out << id;
  return out.str();
}
}  // namespace

SyncHandlerManager::WaitClock SyncHandlerManager::WaitClock::Steady() {
  return {[] { return std::chrono::steady_clock::now(); },
          [](std::chrono::milliseconds span) { std::this_thread::sleep_for(span); }};
}

SyncHandlerManager::SyncHandlerManager(WaitClock waitClock)
    : _threadId(std::this_thread::get_id()), waitClock_(std::move(waitClock)) {}

void SyncHandlerManager::onStart() { _threadId = std::this_thread::get_id(); }

bool SyncHandlerManager::SyncCallHandler(const std::shared_ptr<SyncHandler>& handler) {
  if (!handler) return false;
  const std::thread::id current = std::this_thread::get_id();
  Log::Info("[Thread Sync Call] : main thread " + ThreadText(_threadId) + ", current " + ThreadText(current));
  AddCallHandler(handler);
  // This pump takes the head of the queue, which may be an older or more urgent call, so the one
  // just posted may still be pending on return.
  if (current == _threadId.load()) CallHandlerList();
  return true;
}

bool SyncHandlerManager::AddCallHandler(const std::shared_ptr<SyncHandler>& handler) {
  if (!handler) return false;
  Log::Info("[Thread Sync Call] : add handler : " + handler->name);
  std::lock_guard lock(_handlerListLock);
  // Stops at the first strictly larger number, which keeps equal priorities in posting order: a
  // new 5 in 1, 5, 9 lands between 5 and 9.
  auto at = std::find_if(_handlerList.begin(), _handlerList.end(),
                         [&](const auto& queued) { return queued->priority() > handler->priority(); });
  _handlerList.insert(at, handler);
  for (std::size_t i = 0; i < _handlerList.size(); ++i)
    Log::Info("[Thread Sync Queue] :(" + std::to_string(i) + ") call: " + _handlerList[i]->name +
              ", priority : " + std::to_string(_handlerList[i]->priority()));
  ++_handlerCount;
  return true;
}

bool SyncHandlerManager::SyncCallWait(const std::shared_ptr<SyncHandler>& handler, int ms) const {
  if (!handler) return false;
  if (std::this_thread::get_id() == _threadId.load()) {
    // Only the main thread completes calls: waiting here would only stall the frame.
    Log::Error("[Thread Sync Call] : SyncCallWait on the main thread for " + handler->name + " returns at once");
    return handler->completed;
  }
  const auto begin = waitClock_.now();
  while (!handler->completed) {
    // The time is checked only after a whole sleep, so the wait can overrun: with ms at 120 it
    // gives up after the third sleep, at about 150 ms.
    waitClock_.sleep(std::chrono::milliseconds(50));
    if (waitClock_.now() - begin >= std::chrono::milliseconds(ms)) break;
  }
  return handler->completed;
}

void SyncHandlerManager::CallHandlerList() {
  if (pumping_) return;
  std::shared_ptr<SyncHandler> head;
  {
    std::lock_guard lock(_handlerListLock);
    if (_handlerList.empty()) return;
    // The shared pointer is copied so that the call stays alive once the lock is released.
    head = _handlerList.front();
  }
  pumping_ = true;
  const bool ran = CallHandler(0, this, head);
  pumping_ = false;
  // A call that ran stays queued, and a later pump finds it completed and removes it. With A and B
  // queued and nothing else posted, the pumps run A, remove A, run B, remove B.
  if (ran) return;
  // Remove the call that was looked at, not whatever is at the head now: a
  // worker may have inserted a more urgent call in front of it meanwhile.
  std::lock_guard lock(_handlerListLock);
  auto it = std::find(_handlerList.begin(), _handlerList.end(), head);
  if (it == _handlerList.end()) return;
  _handlerList.erase(it);
  --_handlerCount;
}

bool SyncHandlerManager::CallHandler(int index, void* sender, const std::shared_ptr<SyncHandler>& handler) {
  if (!handler || handler->completed) return false;
  Log::Info("[Thread Sync Call] :(" + std::to_string(index) + ") call: " + handler->name +
            ", priority : " + std::to_string(handler->priority()));
  handler->exe(sender);
  // Set only after the callback returns, so a waiting thread that sees true can rely on the
  // callback's work being done.
  handler->completed = true;
  return true;
}

int SyncHandlerManager::handlerCount() const {
  std::lock_guard lock(_handlerListLock);
  return _handlerCount;
}

std::size_t SyncHandlerManager::queuedCount() const {
  std::lock_guard lock(_handlerListLock);
  return _handlerList.size();
}

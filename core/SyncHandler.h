#pragma once
#include <atomic>
#include <string>

#include "core/SyncBaseHandler.h"

// One call posted to the main-thread queue. Shared between the poster (which
// may wait on completed) and the queue, so it lives in a std::shared_ptr.
class SyncHandler final : public SyncBaseHandler {
 public:
  SyncHandler(SyncEventHandler<SyncEventArgs> handler, SyncEventArgs args, int priority)
      : name(handler.method()), _handler(std::move(handler)), _args(std::move(args)), _priority(priority) {}

  const SyncEventHandler<SyncEventArgs>& handler() const override { return _handler; }
  SyncEventArgs& args() override { return _args; }
  int priority() const { return _priority; }

  // Combine or remove callbacks before the call is posted.
  void addHandler(const SyncEventHandler<SyncEventArgs>& h) { _handler += h; }
  void removeHandler(const SyncEventHandler<SyncEventArgs>& h) { _handler -= h; }

  // Runs the callback with this call's arguments.
  void exe(void* sender) { _handler(sender, _args); }

  const std::string name;
  // Written by the main thread once the call has run, polled by waiting threads.
  std::atomic<bool> completed{false};

 private:
  SyncEventHandler<SyncEventArgs> _handler;
  SyncEventArgs _args;
  int _priority;
};

#pragma once
#include "core/SyncEventArgs.h"
#include "core/SyncEventHandler.h"

// A queued call as the queue sees it: the callback and its arguments.
class SyncBaseHandler {
 public:
  virtual ~SyncBaseHandler() = default;
  virtual const SyncEventHandler<SyncEventArgs>& handler() const = 0;
  virtual SyncEventArgs& args() = 0;
};

#pragma once
#include <any>
#include <optional>
#include <string>
#include <utility>

// Arguments handed to a queued main-thread call: a payload and an optional error.
class SyncEventArgs {
 public:
  SyncEventArgs() = default;
  // ErrorFlag is set exactly when an error text is given.
  SyncEventArgs(std::optional<std::string> error, std::any data)
      : Data(std::move(data)), ErrorFlag(error.has_value()), ErrorMessage(error.value_or(std::string())) {}

  std::any Data;
  bool ErrorFlag = false;
  std::string ErrorMessage;
};

#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

// One game per data folder: an exclusive lock on the file "settings.lock" in
// it, taken without waiting and held while this object lives. The file holds
// the owner's process id as text so that a second game can name it. The lock
// dies with its process, so a file left behind by a crash (the id of a dead
// process) is simply locked and rewritten by the next game. The database file
// itself is never locked here: SQLite keeps its own locks on it.
class DataFolderLock final {
 public:
  // Owned: this object holds the folder; Busy: another process does; Unavailable: the file cannot be locked.
  enum class State { Owned, Busy, Unavailable };

  // The lock file's name inside the data folder.
  static constexpr const char* kFileName = "settings.lock";

  // Tries once to take the lock of folder (which must exist); see state().
  explicit DataFolderLock(const std::filesystem::path& folder);
  // Releases the lock; the file stays behind, emptied.
  ~DataFolderLock();
  // Not copyable: it owns the locked descriptor.
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // What the attempt came to.
  State state() const { return state_; }
  // When Busy, the process id the owner wrote; 0 while its file names none yet.
  pid_t holder() const { return holder_; }
  // When Unavailable, why; when Owned, set if the process id could not be written (the lock holds all the same).
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  pid_t holder_ = 0;
  std::string reason_;
};

#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {
// The id in the owner's file: digits and an optional line end, nothing else.
pid_t ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  const char* end = text + n;
  if (end[-1] == '\n') --end;
  pid_t pid = 0;
  const auto [stop, ec] = std::from_chars(text, end, pid);
  return ec == std::errc() && stop == end && pid > 0 ? pid : 0;
}
}  // namespace

// flock, not fcntl: an fcntl lock belongs to the whole process, so a second
// lock in the same process would succeed and closing any other descriptor of
// the file would drop it; a flock belongs to this descriptor alone. The
// descriptor is closed on exec so that a program the game starts never keeps
// the folder locked after the game has gone.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    reason_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      state_ = State::Busy;
      holder_ = ReadHolder(fd_);
    } else {
      reason_ = "cannot lock " + file.string() + ": " + std::strerror(err);
    }
    close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Owned;
  // A stale id from a crashed owner goes first: a shorter id must not keep its tail.
  const std::string id = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) != 0 || pwrite(fd_, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size()))
    reason_ = "cannot write the process id into " + file.string() + ": " + std::strerror(errno);
}

// Emptied while still locked, so that nobody reads a finished game's id as
// the owner's; should that fail, the next owner rewrites the file anyway.
DataFolderLock::~DataFolderLock() {
  if (fd_ < 0) return;
  [[maybe_unused]] const int emptied = ftruncate(fd_, 0);
  close(fd_);
}

#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
long ReadPid(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 ? pid : 0;
}
}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::string file = LockFile(folder).string();
  // Close-on-exec: a browser started from the game must not inherit (and so keep) the lock.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold the lock file of a game that made it earlier.
  if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::HeldElsewhere;
      holderPid_ = ReadPid(fd_);
    } else {
      problem_ = std::strerror(errno);
    }
    close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  // Best effort: the pid only makes the second game's message clearer.
  if (ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    problem_ = std::strerror(errno);
  }
}

DataFolderLock::~DataFolderLock() {
  // Closing the last descriptor releases the lock; the file stays for the next game.
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine

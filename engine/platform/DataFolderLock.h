#pragma once
// One game per data folder. Two games saving the same progress file would each write the coins
// they know of over the other's, so the first game holds an exclusive lock on "<folder>/naval.lock"
// for as long as it runs, with its process id written inside for the one that comes second.
// The lock is the kernel's (flock): a game killed in any way leaves no stale lock behind.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class State {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process does; see HolderPid()
    Unavailable,    // no lock file can be made there (a read-only folder): nothing can be saved anyway
  };

  // Takes the lock of `folder` (which must exist) without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  // Releases the lock.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // The process id the holder wrote into the lock file; 0 when unknown.
  long HolderPid() const { return holderPid_; }
  // Why the lock is Unavailable.
  const std::string& Problem() const { return problem_; }

  static std::filesystem::path LockFile(const std::filesystem::path& folder) { return folder / "naval.lock"; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holderPid_ = 0;
  std::string problem_;
};

}  // namespace engine

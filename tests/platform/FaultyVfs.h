#pragma once
// A SQLite VFS for tests that fails on demand like a sick disk: full, failing, or read-only.
// It is a shim over the default VFS and becomes the default while it lives, so the store under
// test opens its files through it without knowing.
//
// "Writes" are what a full or read-only disk refuses: opening a file for writing (the store file
// read-write, its WAL), writing, truncating, syncing, growing the WAL index, deleting.
// FailFrom(fault, n) lets n more of them through and fails every later one until Heal().
#include <sqlite3.h>

#include <string>

namespace platform_test {

enum class Fault { DiskFull, IoError, ReadOnly };
const char* FaultName(Fault fault);

class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void FailFrom(Fault fault, int writesLetThrough = 0);
  void Heal() { failing_ = false; }
  // Writes seen since the shim was made, failed ones included.
  int Writes() const { return writes_; }
  // The real VFS underneath, for reading what truly is on disk.
  const char* RealName() const { return real_->zName; }

  // For the shim's callbacks.
  sqlite3_vfs* Real() const { return real_; }
  // Counts one write; the error code it must fail with, or SQLITE_OK to let it through.
  int Write(int diskFull, int ioError, int readOnly);
  bool FailingReadOnly() const { return failing_ && fault_ == Fault::ReadOnly && writes_ >= failFrom_; }

 private:
  sqlite3_vfs* real_;
  sqlite3_vfs shim_{};
  Fault fault_ = Fault::IoError;
  bool failing_ = false;
  int failFrom_ = 0;
  int writes_ = 0;
};

// What the file at `path` holds under `key`, read through `vfs` (the real one, past the shim);
// `absent` when the key is not there, INT_MIN when the file cannot be read.
int ValueOnDisk(const std::string& path, const char* key, const char* vfs, int absent = -1);
// "ok" when the file passes SQLite's integrity check, else what it reported.
std::string IntegrityOnDisk(const std::string& path, const char* vfs = nullptr);

}  // namespace platform_test

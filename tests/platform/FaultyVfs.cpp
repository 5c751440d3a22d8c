/*
 * Puts a thin layer between SQLite and the system's own file access so that tests can make writing
 * fail from a chosen moment on. Each open file is a shim with the real file behind it; reads,
 * locks and queries pass straight through, while operations that change the disk first ask the
 * owner's Write(), which counts them and returns either OK or an error code. That code goes back
 * to SQLite in place of the real call, so a failed operation changes nothing on disk. The two
 * functions at the end read a store directly, to compare what was promised with what was kept.
 */
#include "FaultyVfs.h"

#include <climits>
#include <cstring>

namespace platform_test {
namespace {
// SQLite knows only the sqlite3_file at the start, and Shim() casts that pointer back, so base
// must stay the first member.
struct ShimFile {
  sqlite3_file base;
  FaultyVfs* owner;
  sqlite3_file* real;  // lives right after this struct, in the same allocation
};

// The constructor stores the owner in pAppData, which is how these plain C callbacks find their
// object.
FaultyVfs* Owner(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }
ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Shim(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // The three codes are what SQLite gets for a full disk, an I/O error and a read-only disk, in
  // that order. Zero is SQLITE_OK and lets the real write go on.
  if (int rc = Shim(f)->owner->Write(SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_READONLY)) return rc;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (int rc = Shim(f)->owner->Write(SQLITE_FULL, SQLITE_IOERR_TRUNCATE, SQLITE_READONLY)) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  // A sync has no "full" code of its own, so a full disk shows up here as a failed fsync.
  if (int rc = Shim(f)->owner->Write(SQLITE_IOERR_FSYNC, SQLITE_IOERR_FSYNC, SQLITE_READONLY)) return rc;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
  // The WAL index is a file beside the store: growing it needs disk space and a writable folder.
  if (extend) {
    if (int rc = Shim(f)->owner->Write(SQLITE_IOERR_SHMSIZE, SQLITE_IOERR_SHMMAP, SQLITE_CANTOPEN)) return rc;
  }
  return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), offset, p); }

// Version 3 of the table includes the shared-memory calls that WAL needs and the fetch pair for
// memory-mapped reads. The order is fixed by SQLite's struct.
const sqlite3_io_methods kMethods = {
    3,     Close,        Read,          Write,  Truncate, Sync,     FileSize,   Lock,    Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    Fetch, Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultyVfs* owner = Owner(vfs);
  ShimFile* shim = Shim(file);
  // SQLite closes a file after a failed open only if its methods are set. Null until the real open
  // succeeds keeps Close() from reaching a real file that was never opened.
  shim->base.pMethods = nullptr;
  shim->owner = owner;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  const bool mainDb = flags & SQLITE_OPEN_MAIN_DB;
  // Opening for writing counts as one write; a read-only open is neither counted nor refused.
  if (flags & SQLITE_OPEN_READWRITE) {
    if (owner->FailingReadOnly() && mainDb) {
      // What the OS does for SQLite on a read-only disk: the file opens, for reading only.
      owner->Write(SQLITE_OK, SQLITE_OK, SQLITE_OK);
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if (int rc = owner->Write(SQLITE_OK, SQLITE_IOERR, SQLITE_CANTOPEN)) {
      // Reached for an I/O error, or on a read-only disk for files other than the main database,
      // such as its journal. A full disk still lets files open.
      return rc;
    }
  }
  // The real VFS gets itself as first argument here and in the calls below, since it looks up its
  // own data there and not the shim's.
  const int rc = owner->Real()->xOpen(owner->Real(), name, shim->real, flags, outFlags);
  if (rc == SQLITE_OK) shim->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // Deleting needs no space, so it still works on a full disk, but it counts as a write like the
  // others.
  if (int rc = Owner(vfs)->Write(SQLITE_OK, SQLITE_IOERR_DELETE, SQLITE_IOERR_DELETE)) return rc;
  return Owner(vfs)->Real()->xDelete(Owner(vfs)->Real(), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Owner(vfs)->Real()->xAccess(Owner(vfs)->Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs)->Real()->xFullPathname(Owner(vfs)->Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Owner(vfs)->Real()->xDlOpen(Owner(vfs)->Real(), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Owner(vfs)->Real()->xDlError(Owner(vfs)->Real(), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* symbol))(void) {
  return Owner(vfs)->Real()->xDlSym(Owner(vfs)->Real(), lib, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* lib) { Owner(vfs)->Real()->xDlClose(Owner(vfs)->Real(), lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Owner(vfs)->Real()->xRandomness(Owner(vfs)->Real(), n, out); }
int Sleep(sqlite3_vfs* vfs, int us) { return Owner(vfs)->Real()->xSleep(Owner(vfs)->Real(), us); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs)->Real()->xCurrentTime(Owner(vfs)->Real(), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return Owner(vfs)->Real()->xGetLastError(Owner(vfs)->Real(), n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs)->Real()->xCurrentTimeInt64(Owner(vfs)->Real(), out);
}
}  // namespace

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::DiskFull: return "disk full";
    case Fault::IoError: return "I/O error";
    case Fault::ReadOnly: return "read-only";
  }
  // Reached only by a value outside the enum; with no default case the compiler can warn when a
  // new fault is left out above.
  return "?";
}

// The real VFS is looked up before the shim is registered as default; afterwards the same lookup
// would return the shim and each call would go round in a circle.
FaultyVfs::FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
  // Version 2 covers the 64-bit clock but not the system-call hooks of version 3, which are not
  // filled in here.
  shim_.iVersion = 2;
  // SQLite allocates this many bytes for each file: the shim first, then the real VFS's own file,
  // where Open() expects it.
  shim_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  shim_.mxPathname = real_->mxPathname;
  shim_.zName = "naval-test-faulty";
  shim_.pAppData = this;
  shim_.xOpen = Open;
  shim_.xDelete = Delete;
  shim_.xAccess = Access;
  shim_.xFullPathname = FullPathname;
  shim_.xDlOpen = DlOpen;
  shim_.xDlError = DlError;
  shim_.xDlSym = DlSym;
  shim_.xDlClose = DlClose;
  shim_.xRandomness = Randomness;
  shim_.xSleep = Sleep;
  shim_.xCurrentTime = CurrentTime;
  shim_.xGetLastError = GetLastError;
  shim_.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes it the default, so a store opened without naming a VFS goes through it as well.
  sqlite3_vfs_register(&shim_, 1);
}

// Puts the real VFS back as default. Databases opened through the shim must be closed before this,
// because their files point to this object.
FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&shim_);
  sqlite3_vfs_register(real_, 1);
}

void FaultyVfs::FailFrom(Fault fault, int writesLetThrough) {
  fault_ = fault;
  failing_ = true;
  // Counts from now, not from the start: with 7 writes done and 2 let through, numbers 7 and 8
  // pass and everything from 9 on fails.
  failFrom_ = writes_ + writesLetThrough;
}

int FaultyVfs::Write(int diskFull, int ioError, int readOnly) {
  const bool fail = failing_ && writes_ >= failFrom_;
  // Failed attempts are counted too, so once the limit is reached the fault lasts and later tries
  // fail as well.
  ++writes_;
  if (!fail) return SQLITE_OK;
  switch (fault_) {
    case Fault::DiskFull: return diskFull;
    case Fault::IoError: return ioError;
    case Fault::ReadOnly: return readOnly;
  }
  return SQLITE_OK;
}

// Gives the stored value, absent when the table has no such key, and INT_MIN when the file can't
// be opened or read, so a missing key and a broken store stay apart.
int ValueOnDisk(const std::string& path, const char* key, const char* vfs, int absent) {
  sqlite3* db = nullptr;
  int value = INT_MIN;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
      const int rc = sqlite3_step(select);
      value = rc == SQLITE_ROW ? sqlite3_column_int(select, 0) : rc == SQLITE_DONE ? absent : INT_MIN;
    }
    sqlite3_finalize(select);
  }
  // Runs after a failed open too, as SQLite usually hands out a handle even then; closing or
  // finalizing null does nothing.
  sqlite3_close(db);
  return value;
}

std::string IntegrityOnDisk(const std::string& path, const char* vfs) {
  sqlite3* db = nullptr;
  // The text changes with each stage reached, so a failing test shows where it stopped. For a
  // sound database SQLite's own answer is "ok"; otherwise this is the first problem it lists.
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    verdict = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      verdict = text ? text : "";
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

}  // namespace platform_test

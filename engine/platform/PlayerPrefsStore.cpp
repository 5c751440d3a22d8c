#include "engine/platform/PlayerPrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StateHasher.h"
#include "engine/platform/MoveAside.h"

namespace engine {
namespace fs = std::filesystem;

namespace detail {
// SQLite keeps these beside a WAL-mode database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

struct SqlFailure {
  int code = SQLITE_OK;
  std::string message;
};

struct PrefsDb {
  sqlite3* handle = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  PrefsDb() = default;
  PrefsDb(const PrefsDb&) = delete;
  PrefsDb& operator=(const PrefsDb&) = delete;
  ~PrefsDb() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(handle);
  }

  SqlFailure Failure(int code) const { return {code, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)}; }
  int Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  }
};

namespace {
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// One step of a prepared statement, left ready for its next use.
int StepOnce(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

// Only these say the file itself is bad. Everything else (a full or read-only disk, failing I/O,
// a lock held elsewhere) is about the place, and moving the file aside would hide good progress.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Renames the store file (and its WAL companions) to "<path>.corrupt-<local time>", adding
// "-2", "-3"... when that name is taken. Returns the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  const std::string aside = engine::MoveAside(path, "corrupt", error);
  if (aside.empty()) return {};
  std::error_code ec;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

// "file:" address of `path` for SQLite's URI parameters; characters a URI gives a meaning to are
// percent-escaped so that a folder name cannot add parameters of its own.
std::string FileUri(const std::string& path, const char* parameters) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + parameters;
}

using Rows = std::map<std::string, int, std::less<>>;

struct Opened {
  std::unique_ptr<PrefsDb> db;
  SqlFailure failure;
  std::vector<std::string> badKeys;  // rows whose value is not a 32-bit integer
  // Read past a WAL that may hold later saves: these values may be older than the file's own.
  bool mayBeStale = false;
};

std::unique_ptr<PrefsDb> OpenHandle(const std::string& name, int flags, SqlFailure& failure) {
  auto db = std::make_unique<PrefsDb>();
  const int rc = sqlite3_open_v2(name.c_str(), &db->handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    failure = db->Failure(rc);
    return nullptr;
  }
  sqlite3_busy_timeout(db->handle, 2000);
  return db;
}

// Checks the open file and reads every row into `rows`, writing nothing: a store moved aside must
// keep its bytes for whoever wants to rescue it. Ours holds no table or the prefs table.
SqlFailure CheckAndRead(PrefsDb& db, Rows& rows, std::vector<std::string>& badKeys) {
  rows.clear();
  // The first read of a file that is not a database fails here with SQLITE_NOTADB.
  sqlite3_stmt* check = nullptr;
  int rc = db.Prepare("PRAGMA quick_check", &check);
  SqlFailure failure;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      const std::string text = verdict ? verdict : "";
      if (text != "ok") failure = {SQLITE_CORRUPT, "integrity check failed: " + text};
    } else {
      failure = db.Failure(rc);
    }
  } else {
    failure = db.Failure(rc);
  }
  sqlite3_finalize(check);
  if (failure.code != SQLITE_OK) return failure;

  // Anything beside the prefs table and its key index (other tables, views, triggers) is another
  // program's: a trigger could change what a Save writes.
  sqlite3_stmt* schema = nullptr;
  rc = db.Prepare(
      "SELECT count(*) FILTER (WHERE type = 'table' AND name = 'prefs'),"
      " count(*) FILTER (WHERE NOT (type = 'table' AND name = 'prefs')"
      " AND NOT (type = 'index' AND tbl_name = 'prefs' AND name LIKE 'sqlite_autoindex_prefs_%'))"
      " FROM sqlite_schema",
      &schema);
  int prefsTables = 0;
  int others = 0;
  if (rc == SQLITE_OK && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
    prefsTables = sqlite3_column_int(schema, 0);
    others = sqlite3_column_int(schema, 1);
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) failure = db.Failure(rc);
  sqlite3_finalize(schema);
  if (failure.code != SQLITE_OK) return failure;
  if (others > 0) return {SQLITE_NOTADB, "it holds tables or triggers of another program"};
  if (prefsTables == 0) return {};

  sqlite3_stmt* select = nullptr;
  // Checks the columns too: a prefs table of another shape is another program's.
  if (db.Prepare("SELECT key, value FROM prefs", &select) != SQLITE_OK) {
    return {SQLITE_NOTADB, "its prefs table is not ours (" + std::string(sqlite3_errmsg(db.handle)) + ")"};
  }
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      badKeys.push_back(name);
    } else {
      rows[name] = static_cast<int>(value);
    }
  }
  if (rc != SQLITE_DONE) {
    failure = db.Failure(rc);
    rows.clear();
  }
  sqlite3_finalize(select);
  return failure;
}

// Opens `path` for writing, checks it, and reads every row into `rows`. Any failure leaves no
// handle open.
Opened OpenForWriting(const std::string& path, bool inMemory, Rows& rows) {
  Opened out;
  rows.clear();
  if (!inMemory) {
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
      out.failure = {SQLITE_CANTOPEN, "cannot create directory " + Quoted(parent.string()) + ": " + ec.message()};
      return out;
    }
  }
  auto db = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, out.failure);
  if (!db) return out;
  // SQLite quietly opens a file it may not write read-only; that is no store to save to.
  if (!inMemory && sqlite3_db_readonly(db->handle, "main") == 1) {
    out.failure = {SQLITE_READONLY, "the file is read-only"};
    return out;
  }
  out.failure = CheckAndRead(*db, rows, out.badKeys);
  if (out.failure.code != SQLITE_OK) return out;

  // WAL keeps a committed Save intact when the process dies mid-write; FULL sync makes it
  // survive a power cut too, at the cost of one fsync per Save (a few per level). A web page's
  // file system has no shared memory for the WAL's index: there the store holds its file
  // exclusively, which keeps that index in the process (one page plays at a time anyway).
#if defined(__EMSCRIPTEN__)
#define NAVAL_STORE_LOCKING "PRAGMA locking_mode=EXCLUSIVE;"
#else
#define NAVAL_STORE_LOCKING ""
#endif
  const char* setup = inMemory ? "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                               : NAVAL_STORE_LOCKING "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
#undef NAVAL_STORE_LOCKING
  int rc = sqlite3_exec(db->handle, setup, nullptr, nullptr, nullptr);
  // journal_mode answers "delete" instead of failing when it cannot make the WAL files.
  if (rc == SQLITE_OK && !inMemory) {
    sqlite3_stmt* mode = nullptr;
    rc = db->Prepare("PRAGMA journal_mode", &mode);
    if (rc == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
      if (!text || std::string(text) != "wal") rc = SQLITE_CANTOPEN;
    }
    sqlite3_finalize(mode);
    if (rc == SQLITE_CANTOPEN) {
      out.failure = {rc, "cannot create its journal files"};
      return out;
    }
  }
  if (rc == SQLITE_OK) rc = db->Prepare("BEGIN IMMEDIATE", &db->begin);
  if (rc == SQLITE_OK) rc = db->Prepare("COMMIT", &db->commit);
  if (rc == SQLITE_OK) rc = db->Prepare("ROLLBACK", &db->rollback);
  if (rc == SQLITE_OK) {
    rc = db->Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     &db->upsert);
  }
  if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs WHERE key = ?1", &db->erase);
  if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs", &db->eraseAll);
  if (rc != SQLITE_OK) {
    out.failure = db->Failure(rc);
    rows.clear();
    return out;
  }
  out.db = std::move(db);
  return out;
}

// Reads `path` without writing anything, for a place where nothing can be written. A plain
// read-only open sees the last saves still in the WAL; when even that needs a write (the WAL's
// index cannot be created), the file is read as it is, which holds everything up to the last
// clean exit.
Opened OpenForReading(const std::string& path, Rows& rows) {
  Opened out;
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    out.badKeys.clear();
    auto db = OpenHandle(FileUri(path, parameters), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, out.failure);
    if (!db) continue;
    out.failure = CheckAndRead(*db, rows, out.badKeys);
    if (out.failure.code == SQLITE_OK || IsDamage(out.failure.code)) {
      std::error_code ec;
      out.mayBeStale = parameters[0] == 'i' && fs::file_size(path + "-wal", ec) > 0 && !ec;
      break;
    }
  }
  return out;
}
}  // namespace
}  // namespace detail

PlayerPrefsStore::PlayerPrefsStore(std::string path, StoreAccess access) : path_(std::move(path)), access_(access) {
  Open();
}

PlayerPrefsStore::~PlayerPrefsStore() {
  if (access_ == StoreAccess::ReadWrite && HasUnsavedChanges()) Save();
}

bool PlayerPrefsStore::IsPersistent() const { return db_ && path_ != kInMemory; }

void PlayerPrefsStore::ReportBadKeys(const std::vector<std::string>& keys) const {
  for (const std::string& key : keys) {
    Log::Error("player prefs: key \"" + key + "\" in " + detail::Quoted(path_) +
               " is not a 32-bit integer; using its default");
  }
}

void PlayerPrefsStore::Open() {
  const std::string where = detail::Quoted(path_);
  if (path_ == kInMemory) {
    db_ = detail::OpenForWriting(path_, true, committed_).db;
    return;
  }
  if (access_ == StoreAccess::ReadOnly) {
    detail::Opened read = detail::OpenForReading(path_, committed_);
    std::error_code ec;
    if (read.failure.code != SQLITE_OK && fs::exists(path_, ec)) {
      Log::Error("player prefs: cannot read store file " + where + " (" + read.failure.message +
                 "); playing with defaults");
    }
    ReportBadKeys(read.badKeys);
    return;
  }

  detail::Opened opened = detail::OpenForWriting(path_, false, committed_);
  if (opened.db) {
    db_ = std::move(opened.db);
    ReportBadKeys(opened.badKeys);
    return;
  }
  std::error_code ec;
  const bool isFile = fs::is_regular_file(path_, ec);
  detail::SqlFailure failure = opened.failure;
  if (isFile && !detail::IsDamage(failure.code)) {
    // The place is the trouble, not the file: keep it and play with what it holds.
    detail::Opened read = detail::OpenForReading(path_, committed_);
    if (read.failure.code == SQLITE_OK && read.mayBeStale) {
      // Saving what was played from older values could write over later ones.
      Log::Warning("player prefs: progress cannot be saved now: store file " + where + " cannot be written (" +
                   failure.message + "); playing with the values of its last clean exit, and this session's " +
                   "progress is not kept");
      ReportBadKeys(read.badKeys);
      access_ = StoreAccess::ReadOnly;
      return;
    }
    if (read.failure.code == SQLITE_OK) {
      Log::Warning("player prefs: progress cannot be saved now: store file " + where + " cannot be written (" +
                   failure.message + "); playing on with its values and saving when the disk allows");
      ReportBadKeys(read.badKeys);
      lastSaveError_ = failure.message;
      return;
    }
    if (!detail::IsDamage(read.failure.code)) {
      // Its values are unknown, so nothing may be written over them this session.
      Log::Error("player prefs: cannot use store file " + where + " (" + failure.message + "; reading: " +
                 read.failure.message + "); it is left as it is and progress is kept in memory only this session");
      access_ = StoreAccess::ReadOnly;
      return;
    }
    failure = read.failure;
  }

  // Everything that went wrong goes into this one line.
  std::string problem;
  if (isFile && detail::IsDamage(failure.code)) {
    std::string moveError;
    const std::string aside = detail::MoveAside(path_, moveError);
    if (aside.empty()) {
      Log::Error("player prefs: store file " + where + " is unreadable (" + failure.message +
                 ") and cannot be moved aside (" + moveError + "); progress is kept in memory only this session");
      access_ = StoreAccess::ReadOnly;
      return;
    }
    problem = "player prefs: store file " + where + " is unreadable (" + failure.message + "); moved it to " +
              detail::Quoted(aside) + " and started a fresh store with defaults";
    opened = detail::OpenForWriting(path_, false, committed_);
    if (opened.db) {
      db_ = std::move(opened.db);
      Log::Error(problem);
      return;
    }
    failure = opened.failure;
    problem += ", which cannot be created either (" + failure.message + ")";
  } else {
    problem = "player prefs: cannot use store file " + where + " (" + failure.message + ")";
  }
  // No file holds values of ours: saving later creates one.
  committed_.clear();
  lastSaveError_ = failure.message;
  Log::Error(problem + "; progress is kept in memory only until the store can be written");
}

bool PlayerPrefsStore::Reconnect() {
  if (access_ == StoreAccess::ReadOnly) return false;
  detail::Rows rows;
  detail::Opened opened = detail::OpenForWriting(path_, path_ == kInMemory, rows);
  if (!opened.db) return false;
  // The file may have been read read-only at open: what it holds now is what is committed.
  committed_ = std::move(rows);
  db_ = std::move(opened.db);
  return true;
}

std::optional<int> PlayerPrefsStore::Lookup(std::string_view key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (clearAll_) return std::nullopt;
  if (auto it = committed_.find(key); it != committed_.end()) return it->second;
  return std::nullopt;
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const {
  return Lookup(key).value_or(defaultValue);
}

bool PlayerPrefsStore::HasKey(std::string_view key) const { return Lookup(key).has_value(); }

void PlayerPrefsStore::SetInt(std::string_view key, int value) { pending_.insert_or_assign(std::string(key), value); }

void PlayerPrefsStore::DeleteKey(std::string_view key) {
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefsStore::DeleteAll() {
  pending_.clear();
  clearAll_ = true;
}

bool PlayerPrefsStore::Save() {
  if (access_ == StoreAccess::ReadOnly) return false;
  if (!HasUnsavedChanges()) return db_ != nullptr;
  if (!db_ && !Reconnect()) return false;
  sqlite3* handle = db_->handle;
  int rc = detail::StepOnce(db_->begin);
  if (rc == SQLITE_DONE && clearAll_) rc = detail::StepOnce(db_->eraseAll);
  for (auto it = pending_.begin(); rc == SQLITE_DONE && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? db_->upsert : db_->erase;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) sqlite3_bind_int(statement, 2, *value);
    rc = detail::StepOnce(statement);
  }
  if (rc == SQLITE_DONE) rc = detail::StepOnce(db_->commit);
  if (rc != SQLITE_DONE) {
    const std::string message = sqlite3_errmsg(handle);
    if (!sqlite3_get_autocommit(handle)) detail::StepOnce(db_->rollback);
    if (message != lastSaveError_) {
      Log::Error("player prefs: cannot save to " + detail::Quoted(path_) + " (" + message +
                 "); the changes stay in memory and are retried at the next save");
      lastSaveError_ = message;
    }
    // A connection that met an I/O error may keep a wrong picture of the file: the next Save
    // opens it afresh and reads what really reached the disk.
    if (path_ != kInMemory) db_.reset();
    return false;
  }
  if (!lastSaveError_.empty() && path_ != kInMemory) {
    Log::Summary("player prefs: progress is saved to " + detail::Quoted(path_) + " again");
  }
  lastSaveError_.clear();
  if (clearAll_) committed_.clear();
  for (auto& [key, value] : pending_) {
    if (value) {
      committed_.insert_or_assign(key, *value);
    } else if (auto it = committed_.find(key); it != committed_.end()) {
      committed_.erase(it);
    }
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

std::map<std::string, int> PlayerPrefsStore::Snapshot() const {
  std::map<std::string, int> all;
  if (!clearAll_) all.insert(committed_.begin(), committed_.end());
  for (const auto& [key, value] : pending_) {
    if (value) all[key] = *value;
    else all.erase(key);
  }
  return all;
}

void PlayerPrefsStore::HashState(StateHasher& hasher) const {
  // Nothing pending adds nothing: a world that never opened its store hashes the same.
  if (!HasUnsavedChanges()) return;
  hasher.Add(clearAll_);
  for (const auto& [key, value] : pending_) {
    hasher.Add(key);
    hasher.Add(value.has_value());
    hasher.Add(value.value_or(0));
  }
}

}  // namespace engine

#include "engine/platform/PlayerPrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StateHasher.h"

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
  std::string lastSaveError;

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

// Failures that say nothing about the file itself (another process holds the lock, the machine
// is out of memory or disk): moving the file aside would not help and would hide good progress.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames the store file (and its WAL companions) to "<path>.corrupt-<local time>", adding
// "-2", "-3"... when that name is taken. Returns the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  const std::string base = path + ".corrupt-" + Timestamp();
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

struct Opened {
  std::unique_ptr<PrefsDb> db;
  SqlFailure failure;
  std::vector<std::string> badKeys;  // rows whose value is not a 32-bit integer
};

using Rows = std::map<std::string, int, std::less<>>;

// Opens `path`, checks it, and reads every row into `rows`. Any failure leaves no handle open.
Opened TryOpen(const std::string& path, bool inMemory, Rows& rows) {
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
  auto db = std::make_unique<PrefsDb>();
  int rc = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    out.failure = db->Failure(rc);
    return out;
  }
  sqlite3_busy_timeout(db->handle, 2000);

  // The first read of a file that is not a database fails here with SQLITE_NOTADB.
  sqlite3_stmt* check = nullptr;
  rc = db->Prepare("PRAGMA quick_check", &check);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      const std::string text = verdict ? verdict : "";
      rc = text == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
      if (rc != SQLITE_OK) out.failure = {rc, "integrity check failed: " + text};
    } else {
      out.failure = db->Failure(rc);
    }
  } else {
    out.failure = db->Failure(rc);
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) return out;

  // Nothing may be written before the file is known to be ours: a store moved aside must keep
  // its bytes for whoever wants to rescue it. Ours holds no table or the prefs table.
  sqlite3_stmt* schema = nullptr;
  rc = db->Prepare("SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema WHERE type = 'table'",
                   &schema);
  int tables = 0;
  int prefsTables = 0;
  if (rc == SQLITE_OK && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
    tables = sqlite3_column_int(schema, 0);
    prefsTables = sqlite3_column_int(schema, 1);
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) out.failure = db->Failure(rc);
  sqlite3_finalize(schema);
  if (rc != SQLITE_OK) return out;
  if (tables > prefsTables) {
    out.failure = {SQLITE_NOTADB, "it holds tables of another program"};
    return out;
  }
  sqlite3_stmt* select = nullptr;
  if (prefsTables == 1) {
    // Checks the columns too: a prefs table of another shape fails here.
    rc = db->Prepare("SELECT key, value FROM prefs", &select);
    if (rc != SQLITE_OK) {
      out.failure = db->Failure(rc);
      return out;
    }
  }

  // WAL keeps a committed Save intact when the process dies mid-write; FULL sync makes it
  // survive a power cut too, at the cost of one fsync per Save (a few per level).
  const char* setup = inMemory ? "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                               : "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
  rc = sqlite3_exec(db->handle, setup, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = db->Prepare("BEGIN IMMEDIATE", &db->begin);
  if (rc == SQLITE_OK) rc = db->Prepare("COMMIT", &db->commit);
  if (rc == SQLITE_OK) rc = db->Prepare("ROLLBACK", &db->rollback);
  if (rc == SQLITE_OK) {
    rc = db->Prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     &db->upsert);
  }
  if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs WHERE key = ?1", &db->erase);
  if (rc == SQLITE_OK) rc = db->Prepare("DELETE FROM prefs", &db->eraseAll);
  if (rc == SQLITE_OK && !select) rc = db->Prepare("SELECT key, value FROM prefs", &select);
  if (rc != SQLITE_OK) {
    out.failure = db->Failure(rc);
    sqlite3_finalize(select);
    return out;
  }

  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
      out.badKeys.push_back(name);
    } else {
      rows[name] = static_cast<int>(value);
    }
  }
  if (rc != SQLITE_DONE) {
    out.failure = db->Failure(rc);
    sqlite3_finalize(select);
    rows.clear();
    return out;
  }
  sqlite3_finalize(select);
  out.db = std::move(db);
  return out;
}
}  // namespace
}  // namespace detail

PlayerPrefsStore::PlayerPrefsStore(std::string path) : path_(std::move(path)) { Open(); }

PlayerPrefsStore::~PlayerPrefsStore() {
  if (db_ && HasUnsavedChanges()) Save();
}

void PlayerPrefsStore::Open() {
  const bool inMemory = path_ == kInMemory;
  detail::Opened opened = detail::TryOpen(path_, inMemory, committed_);
  if (!opened.db) {
    // Everything that went wrong goes into this one line.
    const std::string reason = opened.failure.message;
    std::string problem;
    std::string moveError;
    std::string aside;
    std::error_code ec;
    if (!inMemory && fs::is_regular_file(path_, ec) && !detail::IsTransient(opened.failure.code)) {
      aside = detail::MoveAside(path_, moveError);
    }
    if (!aside.empty()) {
      opened = detail::TryOpen(path_, false, committed_);
      problem = "player prefs: store file " + detail::Quoted(path_) + " is unreadable (" + reason +
                "); moved it to " + detail::Quoted(aside) + " and started a fresh store with defaults";
      if (!opened.db) problem += ", which cannot be created either (" + opened.failure.message + ")";
    } else {
      problem = "player prefs: cannot use store file " + detail::Quoted(path_) + " (" + reason + ")";
      if (!moveError.empty()) problem += " and cannot move it aside (" + moveError + ")";
    }
    if (!opened.db) {
      problem += "; progress is kept in memory only this session";
      opened = detail::TryOpen(std::string(kInMemory), true, committed_);
      fallback_ = true;
    }
    Log::Error(problem);
  }
  db_ = std::move(opened.db);
  for (const std::string& key : opened.badKeys) {
    Log::Error("player prefs: key \"" + key + "\" in " + detail::Quoted(path_) +
               " is not a 32-bit integer; using its default");
  }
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
  if (!HasUnsavedChanges()) return !fallback_;
  if (!db_) return false;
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
    // A broken disk would otherwise repeat the same line at every coin change.
    if (message != db_->lastSaveError) {
      Log::Error("player prefs: cannot save to " + detail::Quoted(path_) + " (" + message +
                 "); the changes stay in memory and are retried at the next save");
      db_->lastSaveError = message;
    }
    return false;
  }
  db_->lastSaveError.clear();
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
  // Committed, but only to memory: the file was already reported as unusable.
  return !fallback_;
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

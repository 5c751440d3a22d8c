/*
 * Keeps channels and notifications as rows of two SQLite tables and works out from the clock which
 * of them are due. Schedule adds a row for a registered channel, and Status, Entries and the
 * cancel calls work on the stored rows without a cache in between. NotificationDisplay drives the
 * showing: about once a second it calls ShowDue, which has TakeDue mark the due rows as shown and
 * then passes each one to the log and the handler. Times are stored as whole seconds since the
 * clock's epoch.
 */
#include "engine/platform/StoredNotifications.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
using Clock = std::chrono::system_clock;

// The fraction is dropped, so a time of 100.9 s is stored as 100 and counts as due from second 100
// on.
long long ToSeconds(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Copies the text, because SQLite's pointer lasts only until the statement is stepped or
// finalized. A NULL column becomes an empty string.
std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* t = sqlite3_column_text(s, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}
}  // namespace

// Owns the connection. sqlite3_close refuses to close while a statement is still open, so whoever
// calls Prepare must finalize the result before this is destroyed.
struct StoredNotifications::Db {
  sqlite3* handle = nullptr;
  ~Db() { sqlite3_close(handle); }
  bool Open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) return false;
    // SQLite opens files lazily, so a file that is not a database fails here rather than in
    // sqlite3_open. Existing tables keep their rows, and AUTOINCREMENT keeps the id of a deleted
    // notification from being given out again.
    return Exec(
        "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT, description TEXT);"
        "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT, title TEXT,"
        " text TEXT, fire_time INTEGER, shown INTEGER DEFAULT 0)");
  }
  bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Runs a statement with text and integer parameters (never spliced into the SQL text).
  sqlite3_stmt* Prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &s, nullptr) != SQLITE_OK) {
      Log::Error(std::string("notifications: ") + sqlite3_errmsg(handle));
      // Callers may pass this null to sqlite3_finalize, which ignores it, but must not bind to it.
      return nullptr;
    }
    return s;
  }
};

StoredNotifications::StoredNotifications(std::string path) : db_(std::make_unique<Db>()) {
  if (path != ":memory:") {
    std::error_code ec;
    // An error here is left in ec, since opening the file then fails and is reported below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  }
  if (!db_->Open(path)) {
    Log::Error("notifications: cannot open \"" + path + "\"; notifications are kept in memory for this launch");
    // A fresh Db drops the failed connection and starts with a null handle.
    db_ = std::make_unique<Db>();
    db_->Open(":memory:");
  }
}

StoredNotifications::~StoredNotifications() = default;

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Registering an id a second time replaces its name and description.
  sqlite3_stmt* s = db_->Prepare("INSERT OR REPLACE INTO channels (id, name, description) VALUES (?, ?, ?)");
  if (!s) return;
  // Parameters count from 1, though result columns count from 0. SQLITE_TRANSIENT makes SQLite
  // take its own copy of the text.
  sqlite3_bind_text(s, 1, channel.id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, channel.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, channel.description.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_step(s);
  sqlite3_finalize(s);
}

std::vector<NotificationChannel> StoredNotifications::Channels() const {
  std::vector<NotificationChannel> out;
  sqlite3_stmt* s = db_->Prepare("SELECT id, name, description FROM channels ORDER BY id");
  while (s && sqlite3_step(s) == SQLITE_ROW) out.push_back({Column(s, 0), Column(s, 1), Column(s, 2)});
  sqlite3_finalize(s);
  return out;
}

int StoredNotifications::Schedule(const LocalNotification& n) {
  sqlite3_stmt* known = db_->Prepare("SELECT 1 FROM channels WHERE id = ?");
  bool registered = false;
  if (known) {
    sqlite3_bind_text(known, 1, n.channelId.c_str(), -1, SQLITE_TRANSIENT);
    // A row means the channel exists. If the statement could not be prepared, the channel counts
    // as not registered.
    registered = sqlite3_step(known) == SQLITE_ROW;
  }
  sqlite3_finalize(known);
  if (!registered) {
    Log::Error("notifications: channel \"" + n.channelId + "\" is not registered; \"" + n.title + "\" not scheduled");
    return kNoNotification;
  }
  sqlite3_stmt* s = db_->Prepare("INSERT INTO notifications (channel, title, text, fire_time) VALUES (?, ?, ?, ?)");
  if (!s) return kNoNotification;
  sqlite3_bind_text(s, 1, n.channelId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, n.title.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, n.text.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 4, ToSeconds(n.fireTime));
  const bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  if (!ok) return kNoNotification;
  // Must be read before any other insert on this connection, which would replace the value.
  const int id = static_cast<int>(sqlite3_last_insert_rowid(db_->handle));
  Log::Info("notifications: scheduled #" + std::to_string(id) + " on \"" + n.channelId + "\": \"" + n.title + "\"");
  return id;
}

NotificationStatus StoredNotifications::Status(int id) const {
  sqlite3_stmt* s = db_->Prepare("SELECT fire_time, shown FROM notifications WHERE id = ?");
  NotificationStatus status = NotificationStatus::Unknown;
  if (s) {
    sqlite3_bind_int(s, 1, id);
    if (sqlite3_step(s) == SQLITE_ROW) {
      // The clock decides even if the row was never marked as shown: with fire_time 100, second 99
      // gives Scheduled and second 100 gives Delivered. An id without a row, such as a cancelled
      // one, stays Unknown.
      const bool due = sqlite3_column_int64(s, 0) <= ToSeconds(Clock::now());
      status = due || sqlite3_column_int(s, 1) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    }
  }
  sqlite3_finalize(s);
  return status;
}

void StoredNotifications::CancelAllDisplayed() {
  // The same test by which Status reports Delivered, so what is still pending stays.
  sqlite3_stmt* s = db_->Prepare("DELETE FROM notifications WHERE shown = 1 OR fire_time <= ?");
  if (!s) return;
  sqlite3_bind_int64(s, 1, ToSeconds(Clock::now()));
  sqlite3_step(s);
  sqlite3_finalize(s);
}

void StoredNotifications::CancelAll() { db_->Exec("DELETE FROM notifications"); }

std::vector<StoredNotifications::Entry> StoredNotifications::Entries() const {
  std::vector<Entry> out;
  sqlite3_stmt* s = db_->Prepare("SELECT id, channel, title, text, fire_time, shown FROM notifications ORDER BY id");
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    LocalNotification n{Column(s, 1), Column(s, 2), Column(s, 3),
                        Clock::time_point(std::chrono::seconds(sqlite3_column_int64(s, 4)))};
    out.push_back({sqlite3_column_int(s, 0), std::move(n), sqlite3_column_int(s, 5) != 0});
  }
  sqlite3_finalize(s);
  return out;
}

std::vector<StoredNotifications::Entry> StoredNotifications::TakeDue(Clock::time_point now) {
  std::vector<Entry> due;
  // The rows are collected before the update, which would otherwise hide them by setting shown.
  // Stored times are whole seconds, so comparing with the full `now` here picks the same rows as
  // the truncated one below.
  for (Entry& e : Entries())
    if (!e.shown && e.notification.fireTime <= now) due.push_back(std::move(e));
  sqlite3_stmt* s = db_->Prepare("UPDATE notifications SET shown = 1 WHERE shown = 0 AND fire_time <= ?");
  if (s) {
    sqlite3_bind_int64(s, 1, ToSeconds(now));
    sqlite3_step(s);
  }
  sqlite3_finalize(s);
  return due;
}

void StoredNotifications::ShowDue(Clock::time_point now) {
  // The rows are already marked when the handler runs, so a handler that calls back into this
  // class does not get them again.
  for (const Entry& e : TakeDue(now)) {
    Log::Summary("notification: " + e.notification.title + ": " + e.notification.text);
    if (showHandler_) showHandler_(e.notification);
  }
}

void NotificationDisplay::BeginFrame(float unscaledDt) {
  sinceCheck_ += unscaledDt;
  // sinceCheck_ starts at 1, so the first frame checks at once.
  if (sinceCheck_ < 1) return;
  // Set to zero rather than reduced by 1, so a frame of 5 s leads to one check, not five.
  sinceCheck_ = 0;
  // Any other installed service fails the cast and is left alone.
  if (auto* stored = dynamic_cast<StoredNotifications*>(&Notifications::Service())) stored->ShowDue(Clock::now());
}

}  // namespace engine

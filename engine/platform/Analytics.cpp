/*
 * Stores named events in a SQLite table and hands out one analytics service per world. Opening
 * prepares the insert statement that later logging reuses, then reads the names already stored, so
 * the count of distinct names carries on from earlier launches. Logging checks a name against the
 * rules, warns about breaches and inserts the row regardless. Service() fills the world's empty
 * slot on first use, placing the database beside the saved progress.
 */
#include "engine/platform/Analytics.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {
std::string NowUtc() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds; the remainder is the part below one second,
  // so 7 ms past the second prints as ".007Z".
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
  return out;
}
}  // namespace

// Owns the connection and its prepared insert. Open is meant for a fresh object: after a failure
// the caller replaces the whole Db instead of opening it again.
struct LocalAnalytics::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* insert = nullptr;
  ~Db() {
    // The statement must go first, because sqlite3_close refuses a connection that still has
    // unfinalized statements. Both calls accept null, so a half-opened Db is destroyed the same
    // way.
    sqlite3_finalize(insert);
    sqlite3_close(handle);
  }
  bool Open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) return false;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS design_events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "time_utc TEXT NOT NULL)";
    // The table has to exist before the insert is prepared, since SQLite resolves table names
    // while preparing.
    return sqlite3_exec(handle, schema, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(handle, "INSERT INTO design_events (name, time_utc) VALUES (?, ?)", -1, &insert,
                              nullptr) == SQLITE_OK;
  }
};

LocalAnalytics::LocalAnalytics(std::string path) : db_(std::make_unique<Db>()) {
  if (path != ":memory:") {
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed open below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  }
  if (!db_->Open(path)) {
    Log::Error("analytics: cannot open \"" + path + "\" (" + (db_->handle ? sqlite3_errmsg(db_->handle) : "no memory") +
               "); events are kept in memory for this launch");
    db_ = std::make_unique<Db>();
    db_->Open(":memory:");
  }
  // The names already used count against the limit of distinct names.
  sqlite3_stmt* names = nullptr;
  if (sqlite3_prepare_v2(db_->handle, "SELECT DISTINCT name FROM design_events", -1, &names, nullptr) == SQLITE_OK) {
    while (sqlite3_step(names) == SQLITE_ROW)
      names_.insert(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
  }
  sqlite3_finalize(names);
}

// Defined here, where Db is complete, because unique_ptr needs the full type to delete it.
LocalAnalytics::~LocalAnalytics() = default;

std::vector<std::string> LocalAnalytics::RuleProblems(std::string_view name, std::size_t distinctSoFar, bool isNewName) {
  std::vector<std::string> problems;
  // Returns early because the checks below read name[0].
  if (name.empty()) {
    problems.push_back("the name is empty");
    return problems;
  }
  if (name.size() > kMaxNameLength)
    problems.push_back("longer than " + std::to_string(kMaxNameLength) + " characters");
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) problems.push_back("does not start with a letter");
  for (char c : name) {
    // The cast matters: isalnum is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
      problems.push_back("holds characters other than letters, digits and '_'");
      break;
    }
  }
  for (std::string_view reserved : {"firebase_", "google_", "ga_"}) {
    // substr clamps to the name's length, so "ga" is compared as "ga" and does not match "ga_".
    if (name.substr(0, reserved.size()) == reserved) problems.push_back("uses the reserved prefix " + std::string(reserved));
  }
  // With 500 names in use, a new one is reported as number 501, while a name already in use
  // passes.
  if (isNewName && distinctSoFar >= kMaxDistinctNames)
    problems.push_back("is name number " + std::to_string(distinctSoFar + 1) + ", over the limit of " +
                       std::to_string(kMaxDistinctNames) + " distinct names");
  return problems;
}

std::optional<std::string> LocalAnalytics::LogEvent(std::string_view name) {
  // Decided before the name is added below, so names_.size() counts only the earlier names.
  const bool isNew = names_.find(name) == names_.end();
  // Said on the terminal the first time a name breaks a rule; the log file has every time.
  for (const std::string& problem : RuleProblems(name, names_.size(), isNew))
    Log::Write(LogLevel::Warning,
               "analytics: event \"" + std::string(name.substr(0, 80)) + "\" " + problem +
                   "; a real analytics service would drop it",
               isNew);
  if (isNew) names_.emplace(name);
  const std::string time = NowUtc();
  sqlite3_stmt* s = db_->insert;
  // A statement that has been stepped must be reset before it takes new bindings.
  sqlite3_reset(s);
  // The length is passed because a string_view need not end in a null byte.
  sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, time.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE) return std::string("cannot store the event: ") + sqlite3_errmsg(db_->handle);
  return std::nullopt;
}

// Uses its own statement, leaving the prepared insert untouched. If preparing fails, the list is
// empty.
std::vector<LocalAnalytics::Event> LocalAnalytics::Events() const {
  std::vector<Event> out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_->handle, "SELECT name, time_utc FROM design_events ORDER BY id", -1, &s, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW)
      out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                     reinterpret_cast<const char*>(sqlite3_column_text(s, 1))});
  }
  sqlite3_finalize(s);
  return out;
}

namespace {
const PerWorld<std::unique_ptr<AnalyticsService>> installed;
}  // namespace

AnalyticsService& Analytics::Service() {
  auto& service = installed.get();
  if (!service) {
    const std::string location = PlayerPrefs::Location();
    // A progress file "/data/save/prefs" gives "/data/save/analytics.db"; progress held in memory
    // keeps the events in memory too.
    service = std::make_unique<LocalAnalytics>(
        location == PlayerPrefsStore::kInMemory
            ? std::string(":memory:")
            : (std::filesystem::path(location).parent_path() / "analytics.db").string());
  }
  return *service;
}

// Replacing destroys the previous service, so references obtained from Service() before this call
// must not be used afterwards. Installing null empties the slot, and the next Service() call makes
// a LocalAnalytics again.
void Analytics::Install(std::unique_ptr<AnalyticsService> service) { installed.get() = std::move(service); }

}  // namespace engine

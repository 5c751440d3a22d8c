#pragma once
// The persistent integer store under string keys that holds the player's progress, coins and the
// small per-screen records (ships owned, daily-reward dates, rating prompt answers).
//
// Writes are buffered in memory and readable at once; Save() commits every pending change in one
// SQLite transaction, so after a crash the file holds either all of a Save or none of it, and
// never a half-written progress record.
//
// What happens to a store file that cannot be used depends on why:
// - It is damaged (SQLite says corrupt or not a database, the integrity check fails, or it is
//   another program's database): it is moved aside (never deleted) and the game goes on with
//   defaults in a fresh store.
// - Anything else (a full disk, a read-only file or folder, failing I/O): the file stays where it
//   is and its values are read, read-only. One line says progress cannot be saved now; the game
//   plays on with the values in memory and every later Save() tries the file again, so the first
//   one after the disk recovers writes everything earned meanwhile. (When the file can only be
//   read as it was at its last clean exit, a crash's last save still waiting in the WAL, nothing
//   is written this session: saving from the older values could undo that save.)
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateHasher;

namespace detail {
struct PrefsDb;
}

// ReadOnly: the values are read but nothing is ever written (another game holds the data folder).
enum class StoreAccess { ReadWrite, ReadOnly };

class PlayerPrefsStore {
 public:
  // Path given to the constructor for a store that lives only in memory (tests, fallback).
  static constexpr std::string_view kInMemory = ":memory:";

  // Opens the store file at `path`, creating it and its directories when missing. A file that
  // cannot be used gives one line naming it; see the file comment for what follows.
  explicit PlayerPrefsStore(std::string path, StoreAccess access = StoreAccess::ReadWrite);
  // Commits pending changes: a clean shutdown keeps buffered writes, only a crash loses them.
  ~PlayerPrefsStore();
  PlayerPrefsStore(const PlayerPrefsStore&) = delete;
  PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

  // The path asked for, even when the store fell back to memory.
  const std::string& Path() const { return path_; }
  // True while the store has its file open for writing: false in memory (by request or because
  // the file cannot be used), read-only, or while saving is failing.
  bool IsPersistent() const;
  // Nothing is ever written this session: asked for, or the file's values could not be trusted.
  bool IsReadOnly() const { return access_ == StoreAccess::ReadOnly; }
  // The last save failure (SQLite's words, "database or disk is full"); empty once a save
  // reaches the file again.
  const std::string& SaveError() const { return lastSaveError_; }

  // The value under `key`, including changes not saved yet; `defaultValue` when absent.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  // Removes every key, the other screens' keys too.
  void DeleteAll();
  bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }
  // Every key with its value now, saved or not (recordings start their replays from it).
  std::map<std::string, int> Snapshot() const;
  // Adds the changes not saved yet to a world's state hash.
  void HashState(StateHasher& hasher) const;

  // Commits all pending changes atomically. On failure keeps the changes pending (a later Save
  // retries them, reopening the file when needed) and returns false; the first failure of a kind
  // writes one error line. False too for a read-only store and one without a usable file.
  bool Save();

 private:
  std::optional<int> Lookup(std::string_view key) const;
  void Open();
  // Tries to open the file for writing again after it could not be; quiet on failure.
  bool Reconnect();
  void ReportBadKeys(const std::vector<std::string>& keys) const;

  std::string path_;
  StoreAccess access_;
  std::unique_ptr<detail::PrefsDb> db_;  // open for writing; null while saving is impossible
  // What the file holds, mirrored at open and after each successful Save.
  std::map<std::string, int, std::less<>> committed_;
  // Changes since the last Save; an empty optional is a deleted key.
  std::map<std::string, std::optional<int>, std::less<>> pending_;
  // DeleteAll() since the last Save: committed_ no longer counts.
  bool clearAll_ = false;
  // The last save failure reported, so that a broken disk gives one line, not one per coin.
  std::string lastSaveError_;
};

}  // namespace engine

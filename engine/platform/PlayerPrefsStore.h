#pragma once
// The persistent integer store under string keys that holds the player's progress, coins and the
// small per-screen records (ships owned, daily-reward dates, rating prompt answers).
//
// Writes are buffered in memory and readable at once; Save() commits every pending change in one
// SQLite transaction, so after a crash the file holds either all of a Save or none of it, and
// never a half-written progress record. A store file that cannot be read is moved aside (never
// deleted) and the game goes on with defaults in a fresh store.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StateHasher;

namespace detail {
struct PrefsDb;
}

class PlayerPrefsStore {
 public:
  // Path given to the constructor for a store that lives only in memory (tests, fallback).
  static constexpr std::string_view kInMemory = ":memory:";

  // Opens the store file at `path`, creating it and its directories when missing. A file that
  // cannot be used gives one error line naming it; see the file comment for what follows.
  explicit PlayerPrefsStore(std::string path);
  // Commits pending changes: a clean shutdown keeps buffered writes, only a crash loses them.
  ~PlayerPrefsStore();
  PlayerPrefsStore(const PlayerPrefsStore&) = delete;
  PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

  // The path asked for, even when the store fell back to memory.
  const std::string& Path() const { return path_; }
  // False when the store runs in memory, by request or because its file could not be used.
  bool IsPersistent() const { return !fallback_ && path_ != kInMemory; }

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

  // Commits all pending changes atomically. On failure writes one error line, keeps the changes
  // pending (a later Save retries them) and returns false. Also false for a store that fell back
  // to memory because its file could not be used.
  bool Save();

 private:
  std::optional<int> Lookup(std::string_view key) const;
  void Open();

  std::string path_;
  bool fallback_ = false;  // the file could not be used; running in memory
  std::unique_ptr<detail::PrefsDb> db_;
  // What the file holds, mirrored at open and after each successful Save.
  std::map<std::string, int, std::less<>> committed_;
  // Changes since the last Save; an empty optional is a deleted key.
  std::map<std::string, std::optional<int>, std::less<>> pending_;
  // DeleteAll() since the last Save: committed_ no longer counts.
  bool clearAll_ = false;
};

}  // namespace engine

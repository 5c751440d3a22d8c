#pragma once
// The game's door to its saved progress: static calls over the current World's PlayerPrefsStore,
// opened on first use at Location(). Worlds saving to the same file share one open store (one per
// data folder); each world has its own location and in-memory store.
//
// Location: $XDG_DATA_HOME/naval/progress.db, else ~/.local/share/naval/progress.db; the app
// moves it with SetLocation(LocationInDirectory(dir)) for --data-dir DIR, and tests use a temp file
// or PlayerPrefsStore::kInMemory. Main thread only.
#include <string>
#include <string_view>

#include "engine/platform/PlayerPrefsStore.h"

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // Where the store file is (or will be) opened, and whether it may be written (ReadOnly when
  // another game holds the data folder; `readOnlyReason` says so to the player). Changing either
  // saves and closes an open store; the next call opens the new place.
  static void SetLocation(std::string path, StoreAccess access = StoreAccess::ReadWrite,
                          std::string readOnlyReason = {});
  static const std::string& Location();
  // The XDG place described above; ":memory:" when neither XDG_DATA_HOME nor a home is known.
  static std::string DefaultLocation();
  // The store file inside a data directory given on the command line.
  static std::string LocationInDirectory(const std::string& directory);

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits every buffered change at once; false (with one error line) when it could not.
  static bool Save();
  // Saves and closes the store; the frame loop calls it when the game ends. False when changes
  // were left unsaved: a read-only store's, or ones the disk refused (an error line says so).
  static bool Close();

  // One line for the player while progress is not reaching the store file ("Progress is not
  // saved: another game is using the save folder"); empty while saves succeed and for a store
  // kept in memory on purpose. The window shows it over the game.
  static std::string SaveNotice();

  // The open store, opening it when needed. Do not keep the reference: SetLocation and Close
  // destroy the store.
  static PlayerPrefsStore& Store();
};

}  // namespace engine

#include "engine/platform/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Facade {
  std::string location;
  StoreAccess access = StoreAccess::ReadWrite;
  std::unique_ptr<PlayerPrefsStore> store;
};

Facade& State() {
  // The store may write an error line when it flushes at exit: touching the log first makes its
  // state outlive this one (statics are destroyed in reverse order of construction).
  static const bool logReady = [] {
    LogCapture warmUp;
    return true;
  }();
  (void)logReady;
  static Facade facade = [] {
    Facade f{PlayerPrefs::DefaultLocation(), StoreAccess::ReadWrite, nullptr};
    if (f.location == PlayerPrefsStore::kInMemory) {
      Log::Warning("player prefs: no home directory and no XDG_DATA_HOME; progress is kept in memory only");
    }
    return f;
  }();
  return facade;
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service or a stripped environment): ask the password database.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}
}  // namespace

std::string PlayerPrefs::DefaultLocation() {
  // XDG asks to ignore a relative XDG_DATA_HOME.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
    return LocationInDirectory((std::filesystem::path(data) / "naval").string());
  }
  const std::string home = HomeDirectory();
  if (home.empty()) return std::string(PlayerPrefsStore::kInMemory);
  return LocationInDirectory((std::filesystem::path(home) / ".local" / "share" / "naval").string());
}

std::string PlayerPrefs::LocationInDirectory(const std::string& directory) {
  return (std::filesystem::path(directory) / "progress.db").string();
}

void PlayerPrefs::SetLocation(std::string path, StoreAccess access) {
  Facade& f = State();
  if (f.store && f.store->Path() == path && f.access == access) return;
  Close();
  f.location = std::move(path);
  f.access = access;
}

const std::string& PlayerPrefs::Location() { return State().location; }

PlayerPrefsStore& PlayerPrefs::Store() {
  Facade& f = State();
  if (!f.store) f.store = std::make_unique<PlayerPrefsStore>(f.location, f.access);
  return *f.store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

void PlayerPrefs::Close() {
  // The store's destructor commits what is still pending.
  State().store.reset();
}

}  // namespace engine

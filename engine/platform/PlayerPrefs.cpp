#include "engine/platform/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/StateHasher.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace engine {
namespace {
// One open store per file in the process, shared by every world that saves there: two stores
// over one file would each commit their own idea of it. In-memory stores are never shared (a
// test's world keeps its progress to itself). Looked up by path, never iterated.
std::map<std::string, std::weak_ptr<PlayerPrefsStore>, std::less<>>& OpenFiles() {
  static std::map<std::string, std::weak_ptr<PlayerPrefsStore>, std::less<>> files;
  return files;
}

std::shared_ptr<PlayerPrefsStore> OpenStore(const std::string& location, StoreAccess access) {
  if (location == PlayerPrefsStore::kInMemory) return std::make_shared<PlayerPrefsStore>(location);
  auto& files = OpenFiles();
  if (auto it = files.find(location); it != files.end())
    if (auto open = it->second.lock()) return open;
  auto store = std::make_shared<PlayerPrefsStore>(location, access);
  files[location] = store;
  return store;
}

// The current world's door to its store.
class Facade : public WorldSystem {
 public:
  Facade() : location(PlayerPrefs::DefaultLocation()) {
    if (location == PlayerPrefsStore::kInMemory) {
      Log::Warning("player prefs: no home directory and no XDG_DATA_HOME; progress is kept in memory only");
    }
  }
  void HashState(StateHasher& hasher) const override {
    if (store) store->HashState(hasher);
  }

  std::string location;
  StoreAccess access = StoreAccess::ReadWrite;
  std::string readOnlyReason;
  std::shared_ptr<PlayerPrefsStore> store;
};

Facade& State() { return World::Current().GetSystem<Facade>(); }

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

void PlayerPrefs::SetLocation(std::string path, StoreAccess access, std::string readOnlyReason) {
  Facade& f = State();
  f.readOnlyReason = access == StoreAccess::ReadOnly ? std::move(readOnlyReason) : std::string();
  if (f.store && f.store->Path() == path && f.access == access) return;
  Close();
  f.location = std::move(path);
  f.access = access;
}

const std::string& PlayerPrefs::Location() { return State().location; }

PlayerPrefsStore& PlayerPrefs::Store() {
  Facade& f = State();
  if (!f.store) f.store = OpenStore(f.location, f.access);
  return *f.store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

bool PlayerPrefs::Close() {
  Facade& f = State();
  if (!f.store) return true;
  // Commits what is still pending, even while another world keeps the same file open.
  bool saved = !f.store->HasUnsavedChanges() || f.store->Save();
  if (!saved && !f.store->IsReadOnly()) {
    Log::Error("player prefs: progress could not be saved to \"" + f.store->Path() + "\" before closing (" +
               f.store->SaveError() + "); what was earned since the last save is lost");
  }
  f.store.reset();
  return saved;
}

std::string PlayerPrefs::SaveNotice() {
  const Facade& f = State();
  if (f.location == PlayerPrefsStore::kInMemory) return {};
  if (f.access == StoreAccess::ReadOnly)
    return "Progress is not saved: " + (f.readOnlyReason.empty() ? std::string("the save folder is read-only") : f.readOnlyReason);
  if (!f.store) return {};
  if (f.store->IsReadOnly()) return "Progress is not saved this session: the save file cannot be used";
  // A failure with nothing waiting loses nothing; with changes waiting, each save tries again.
  if (!f.store->SaveError().empty() && f.store->HasUnsavedChanges())
    return "Progress cannot be saved right now: the game tries again at every save";
  return {};
}

}  // namespace engine

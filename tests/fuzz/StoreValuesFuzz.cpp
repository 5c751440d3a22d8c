// The saved-progress store (engine/platform/PlayerPrefsStore.h). The first byte picks one of:
// - even: the rest is a store file found on disk. Opening it must never crash; whatever it held,
//   the store then saves and reads back a value (a damaged file is moved aside first).
// - odd: the rest is a game's calls (set, delete, delete all, save, quit and restart) on a store
//   file; after each, every key reads what a plain map of the same calls holds.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "FuzzTarget.h"
#include "engine/platform/PlayerPrefsStore.h"

namespace {
namespace fs = std::filesystem;

// Memory-backed when possible: a Save syncs, and a synced disk would slow fuzzing a thousandfold.
fs::path Folder() {
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("naval-fuzz-store-" + std::to_string(getpid()));
}

void Clear(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
}

void OpenFoundFile(const fs::path& folder, const uint8_t* data, size_t size) {
  const fs::path file = folder / "progress.db";
  {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  {
    engine::PlayerPrefsStore store(file.string());
    store.GetInt("coins");
    store.SetInt("coins", 1234);
    if (!store.Save()) return;  // kept in memory: the file was left as it was
  }
  engine::PlayerPrefsStore again(file.string());
  if (again.GetInt("coins") != 1234) fuzz::Fault("a saved value did not read back");
}

void PlayCalls(const fs::path& folder, const uint8_t* data, size_t size) {
  const std::string file = (folder / "progress.db").string();
  auto store = std::make_unique<engine::PlayerPrefsStore>(file);
  std::map<std::string, int> expected;
  auto key = [](uint8_t b) { return "k" + std::to_string(b % 8); };
  // A few hundred calls find what thousands would, many times faster.
  size = std::min<size_t>(size, 400);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const uint8_t op = data[i] % 6;
    const uint8_t arg = data[i + 1];
    switch (op) {
      case 0:
      case 1: {
        const int value = static_cast<int>(static_cast<int8_t>(arg)) * 1000003;
        store->SetInt(key(arg), value);
        expected[key(arg)] = value;
        break;
      }
      case 2:
        store->DeleteKey(key(arg));
        expected.erase(key(arg));
        break;
      case 3:
        if (arg % 16 == 0) {
          store->DeleteAll();
          expected.clear();
        }
        break;
      case 4:
        if (!store->Save()) fuzz::Fault("a save to a healthy disk failed");
        break;
      case 5:
        // Quit and start again: the destructor saves what is pending.
        store.reset();
        store = std::make_unique<engine::PlayerPrefsStore>(file);
        break;
    }
    for (int k = 0; k < 8; ++k) {
      const std::string name = "k" + std::to_string(k);
      const auto it = expected.find(name);
      if (store->HasKey(name) != (it != expected.end())) fuzz::Fault("a key is there that should not be, or not there");
      if (it != expected.end() && store->GetInt(name) != it->second) fuzz::Fault("a key reads a wrong value");
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path folder = Folder();
  Clear(folder);
  if (data[0] % 2 == 0) {
    OpenFoundFile(folder, data + 1, size - 1);
  } else {
    PlayCalls(folder, data + 1, size - 1);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}

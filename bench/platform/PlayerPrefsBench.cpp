// What saving progress costs: the eight progress keys written and committed, as at every coin
// change and level end, against the same writes buffered only and against a store in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefsStore.h"

namespace {
// Each benchmark opens its store once, before the timed loop, then hands WriteProgress a rising
// round number, so an iteration times eight writes plus one Save or one read, not the opening.
constexpr const char* kProgressKeys[] = {"israte", "level", "levelM", "levelH", "coins", "rateUs", "score", "levelMode2"};

struct TempStoreFile {
  TempStoreFile() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "naval-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string();
    path = dir + "/progress.db";
  }
  ~TempStoreFile() {
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::string path;
};

void WriteProgress(engine::PlayerPrefsStore& store, int round) {
  int i = 0;
  // Round 1 writes 1 to 8 and round 2 writes 2 to 9, so every key changes each time.
  for (const char* key : kProgressKeys) store.SetInt(key, round + i++);
}

void BM_SetEightKeysAndSaveToFile(benchmark::State& state) {
  // Declared before the store, so the directory is removed only after the store is destroyed.
  TempStoreFile file;
  engine::PlayerPrefsStore store(file.path);
  int round = 0;
  for (auto _ : state) {
    WriteProgress(store, ++round);
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_SetEightKeysAndSaveToFile);

void BM_SetEightKeysAndSaveInMemory(benchmark::State& state) {
  engine::PlayerPrefsStore store{std::string(engine::PlayerPrefsStore::kInMemory)};
  int round = 0;
  for (auto _ : state) {
    WriteProgress(store, ++round);
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_SetEightKeysAndSaveInMemory);

void BM_SetEightKeysBufferedOnly(benchmark::State& state) {
  TempStoreFile file;
  engine::PlayerPrefsStore store(file.path);
  int round = 0;
  for (auto _ : state) {
    WriteProgress(store, ++round);
    benchmark::DoNotOptimize(store.GetInt("coins"));
  }
}
BENCHMARK(BM_SetEightKeysBufferedOnly);
}  // namespace

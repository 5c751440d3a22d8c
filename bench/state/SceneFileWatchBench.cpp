// What naval --watch costs on the game's own files: the look at every scene and template file's
// time and size (once a second while the game runs), and the full check that follows a saved edit,
// against loading the level scene itself (the ratio to read: the check is about one level load).
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/SceneFileWatch.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PlayerPrefsStore.h"

namespace {

// In the current world.
void SetUp() {
  engine::Log::SetQuiet(true);
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
}

void BM_LookAtUnchangedFiles(benchmark::State& state) {
  engine::World world;
  SetUp();
  engine::SceneFileWatch watch;
  watch.Poll();
  for (auto _ : state) benchmark::DoNotOptimize(watch.Poll());
}
BENCHMARK(BM_LookAtUnchangedFiles)->Unit(benchmark::kMicrosecond);

void BM_CheckEveryFileAfterAnEdit(benchmark::State& state) {
  engine::World world;
  SetUp();
  for (auto _ : state) {
    engine::SceneFileWatch watch;  // its first look checks every file, as after an edit
    watch.Poll(&world.GetSystem<engine::SceneLoader>());
    benchmark::DoNotOptimize(watch.problems().size());
  }
}
BENCHMARK(BM_CheckEveryFileAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_LoadTheLevelScene(benchmark::State& state) {
  for (auto _ : state) {
    engine::World world;
    world.MakeCurrent();
    SetUp();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("GamePlay", 4, [](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("GamePlay", scene);
    });
    if (!world.LoadSceneNow("GamePlay")) state.SkipWithError("the level scene did not load");
  }
}
BENCHMARK(BM_LoadTheLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace

// The level bot plays a whole level of the real level scene headless, in the bot's frame of a
// tenth of a second (physics in its own fixed steps inside it), from the scene's load to the end
// panel. The figure is the "overRealTime" counter: game seconds played per real second on one core,
// the scene's load included (goal: at least 300); "playingOverRealTime" leaves the load out. Level 1 of mode 1 is the shortest; mode 2's hard tenth level the hardest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PlayerPrefsStore.h"
#include "game/state/GameManager.h"
#include "game/state/LevelBot.h"

namespace {

constexpr float kBotFrame = 1.0f / 10.0f;

void BM_LevelBot(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int difficulty = static_cast<int>(state.range(1));
  const int levelNumber = static_cast<int>(state.range(2));
  engine::Log::SetQuiet(true);
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  double gameSeconds = 0, realSeconds = 0, playSeconds = 0;
  bool allWon = true;
  for (auto _ : state) {
    engine::World world;
    world.MakeCurrent();
    engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("GamePlay", 4, [](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("GamePlay", scene);
    });
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentMode = mode;
    game.DifficultyLevel = difficulty;
    game.CurrentLevel = levelNumber;
    game.ShipSelected = 1;
    const auto start = std::chrono::steady_clock::now();
    if (!world.LoadSceneNow("GamePlay")) {
      state.SkipWithError("the level scene did not load");
      return;
    }
    LevelBot* bot = engine::GameObject::Create("Level bot")->AddComponent<LevelBot>();
    const auto loaded = std::chrono::steady_clock::now();
    int frames = 0;
    while (!bot->result().finished && frames < 20000) {
      world.Step(kBotFrame);
      ++frames;
    }
    const auto end = std::chrono::steady_clock::now();
    realSeconds += std::chrono::duration<double>(end - start).count();
    playSeconds += std::chrono::duration<double>(end - loaded).count();
    gameSeconds += frames * kBotFrame;
    allWon = allWon && bot->result().won;
    engine::PlayerPrefs::Close();
  }
  state.counters["overRealTime"] = realSeconds > 0 ? gameSeconds / realSeconds : 0;
  state.counters["playingOverRealTime"] = playSeconds > 0 ? gameSeconds / playSeconds : 0;
  state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["won"] = allWon ? 1 : 0;
}
BENCHMARK(BM_LevelBot)->Args({1, 0, 1})->Args({2, 2, 10})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The level bot plays a whole level of the real level scene headless, in the bot's frame of a
// tenth of a second (physics in its own fixed steps inside it), from the scene's load to the end
// panel. The figure is the "overRealTime" counter: game seconds played per real second on one core,
// the scene's load included (goal: at least 300); "playingOverRealTime" leaves the load out, and
// "overCpuTime" counts the thread's processor time instead of the real clock's.
//
// As the game runs levels: every file is read from disk (walkable surfaces baked ahead of time
// included, assets/navmeshes). BM_LevelBot plays with caches of its own, so its load reads and
// decodes everything; BM_HardestLevel keeps them across the campaign, as naval --bot all does, so a
// level reads only the files and models the levels before it did not.
//
// Level 1 of mode 1 is the first mission, where nothing shoots back. The hardest is found, not
// named: BM_HardestLevel plays every level of the campaign as its level files stand (each mode's
// levels from 1 while the file Mode<M>_Level<L> exists, mode 2 at each difficulty, and the
// training) and reports the slowest one's figures, its name as the label; "campaignOverRealTime"
// is the whole campaign's, "coldOverRealTime" the slowest level's played again with fresh caches.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PlayerPrefsStore.h"
#include "game/state/GameManager.h"
#include "game/bot/LevelBot.h"

namespace {

constexpr float kBotFrame = 1.0f / 10.0f;
constexpr int kDifficulties = 3;

struct LevelChoice {
  int mode = 1;  // 0: the training
  int difficulty = 0;
  int level = 1;

  std::string Name() const {
    if (mode == 0) return "training";
    static constexpr const char* kDifficultyNames[] = {"easy", "medium", "hard"};
    return "mode " + std::to_string(mode) + (mode == 2 ? std::string(" ") + kDifficultyNames[difficulty] : "") +
           " level " + std::to_string(level);
  }
};

struct LevelPlay {
  double gameSeconds = 0;
  double realSeconds = 0;  // the load included
  double playSeconds = 0;  // from the load's end
  double cpuSeconds = 0;   // this thread's processor time, the load included
  bool won = false;
  bool loaded = false;
};

void Prepare() {
  engine::Log::SetQuiet(true);
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
}

// Every level the campaign holds now, in the order the bot's table lists them.
std::vector<LevelChoice> Campaign() {
  const std::filesystem::path prefabs = std::filesystem::path(NAVAL_ASSETS_DIR) / "prefabs";
  auto exists = [&](int mode, int level) {
    return std::filesystem::exists(prefabs / ("Mode" + std::to_string(mode) + "_Level" + std::to_string(level) + ".json"));
  };
  std::vector<LevelChoice> levels;
  for (int mode = 1; mode <= 2; ++mode)
    for (int difficulty = 0; difficulty < (mode == 1 ? 1 : kDifficulties); ++difficulty)
      for (int level = 1; exists(mode, level); ++level) levels.push_back({mode, difficulty, level});
  levels.push_back({0, 0, 1});
  return levels;
}

// On a machine shared with other work the real clock also counts the time the thread waited for
// the core; the thread's own processor time does not.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

LevelPlay PlayLevel(const LevelChoice& choice, engine::ProgramCaches& caches) {
  LevelPlay play;
  engine::World world;
  world.MakeCurrent();
  caches.ShareWith(world);
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
  engine::SceneManager::ClearRegistry();
  const std::string scene = choice.mode == 0 ? "Training" : "GamePlay";
  // The level scene at its place in the build list; the training by name only, as the game has them.
  engine::SceneManager::Register(scene, choice.mode == 0 ? -1 : 4, [scene](engine::Scene& s) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene(scene, s);
  });
  if (choice.mode != 0) {
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentMode = choice.mode;
    game.DifficultyLevel = choice.difficulty;
    game.CurrentLevel = choice.level;
    game.ShipSelected = 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  if (!world.LoadSceneNow(scene)) return play;
  play.loaded = true;
  LevelBot* bot = engine::GameObject::Create("Level bot")->AddComponent<LevelBot>();
  const auto loaded = std::chrono::steady_clock::now();
  const int frames = static_cast<int>((bot->giveUpAfter + 60) / kBotFrame);
  int frame = 0;
  while (!bot->result().finished && frame < frames) {
    world.Step(kBotFrame);
    ++frame;
  }
  const auto end = std::chrono::steady_clock::now();
  play.cpuSeconds = ThreadCpuSeconds() - cpuStart;
  play.realSeconds = std::chrono::duration<double>(end - start).count();
  play.playSeconds = std::chrono::duration<double>(end - loaded).count();
  play.gameSeconds = frame * kBotFrame;
  play.won = bot->result().won;
  engine::PlayerPrefs::Close();
  return play;
}

double Ratio(double gameSeconds, double realSeconds) { return realSeconds > 0 ? gameSeconds / realSeconds : 0; }

void BM_LevelBot(benchmark::State& state) {
  Prepare();
  const LevelChoice choice{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(2))};
  LevelPlay total;
  bool allWon = true;
  // Fresh for each play: the figure includes reading and decoding every file the level needs.
  for (auto _ : state) {
    engine::ProgramCaches caches;
    const LevelPlay play = PlayLevel(choice, caches);
    if (!play.loaded) {
      state.SkipWithError("the level scene did not load");
      return;
    }
    total.realSeconds += play.realSeconds;
    total.playSeconds += play.playSeconds;
    total.gameSeconds += play.gameSeconds;
    total.cpuSeconds += play.cpuSeconds;
    allWon = allWon && play.won;
  }
  state.SetLabel(choice.Name());
  state.counters["overRealTime"] = Ratio(total.gameSeconds, total.realSeconds);
  state.counters["playingOverRealTime"] = Ratio(total.gameSeconds, total.playSeconds);
  state.counters["overCpuTime"] = Ratio(total.gameSeconds, total.cpuSeconds);
  state.counters["gameSeconds"] = total.gameSeconds / static_cast<double>(state.iterations());
  state.counters["won"] = allWon ? 1 : 0;
}
BENCHMARK(BM_LevelBot)->Args({1, 0, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HardestLevel(benchmark::State& state) {
  Prepare();
  const std::vector<LevelChoice> campaign = Campaign();
  for (auto _ : state) {
    // Kept across the campaign, as naval --bot all keeps them: a level reads only what the ones
    // before it have not.
    engine::ProgramCaches caches;
    LevelChoice slowest;
    LevelPlay slowestPlay, campaignPlay;
    double slowestRatio = -1;
    bool allWon = true;
    for (const LevelChoice& choice : campaign) {
      const LevelPlay play = PlayLevel(choice, caches);
      if (!play.loaded) {
        const std::string error = choice.Name() + ": the level scene did not load";
        state.SkipWithError(error.c_str());
        return;
      }
      allWon = allWon && play.won;
      campaignPlay.gameSeconds += play.gameSeconds;
      campaignPlay.realSeconds += play.realSeconds;
      campaignPlay.cpuSeconds += play.cpuSeconds;
      // Slowest by processor time: other work on the machine does not change which level it is.
      const double ratio = Ratio(play.gameSeconds, play.cpuSeconds);
      if (slowestRatio < 0 || ratio < slowestRatio) {
        slowestRatio = ratio;
        slowest = choice;
        slowestPlay = play;
      }
    }
    state.SetLabel("slowest: " + slowest.Name());
    state.counters["overRealTime"] = Ratio(slowestPlay.gameSeconds, slowestPlay.realSeconds);
    state.counters["playingOverRealTime"] = Ratio(slowestPlay.gameSeconds, slowestPlay.playSeconds);
    state.counters["overCpuTime"] = slowestRatio;
    state.counters["campaignOverCpuTime"] = Ratio(campaignPlay.gameSeconds, campaignPlay.cpuSeconds);
    state.counters["gameSeconds"] = slowestPlay.gameSeconds;
    state.counters["campaignOverRealTime"] = Ratio(campaignPlay.gameSeconds, campaignPlay.realSeconds);
    state.counters["levels"] = static_cast<double>(campaign.size());
    // The slowest level once more as a program's first level: every file read and decoded anew.
    engine::ProgramCaches fresh;
    const LevelPlay cold = PlayLevel(slowest, fresh);
    allWon = allWon && cold.won;
    state.counters["coldOverRealTime"] = Ratio(cold.gameSeconds, cold.realSeconds);
    state.counters["won"] = allWon ? 1 : 0;
  }
}
BENCHMARK(BM_HardestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

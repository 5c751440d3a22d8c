#pragma once
// naval --bot: the level bot plays levels headless, each in a fresh World (a fresh game), and
// prints one line per level: mode, difficulty, level, won or lost, time, coins, health left.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bot/LevelBot.h"

namespace engine {
class PlayRecorder;
class ProgramCaches;
class World;
}  // namespace engine

namespace naval {

// One level to play: mode 1 or 2 (0 for the training), difficulty 0 easy, 1 medium, 2 hard
// (mode 2 only), level number.
struct BotLevel {
  int mode = 1;
  int difficulty = 0;
  int level = 1;
  std::string scene;  // a scene of its own instead (the shore assault, "shore"), played as it opens
  int ship = 1;       // the ship the bot sails, 1..5 in the ship selection's order (recordings: 1)
};

// Sets the current World's game up as the level list leaves it for `choice` (its mode, difficulty,
// level and ship), and returns the scene that opens it (the training's, or the choice's own scene,
// as they are).
std::string ChooseBotLevel(const BotLevel& choice);

// One level played by the bot in a fresh World, a few frames at a time (RunBot plays them all at
// once; a web page plays some between drawn frames). The world is current from construction.
class BotLevelPlay {
 public:
  // `personSeed` set: the bot plays with a person's hand (LevelBotHand::Person) from that seed.
  BotLevelPlay(const BotLevel& choice, const std::string& recording, engine::ProgramCaches& caches,
               std::optional<unsigned> personSeed = {});
  ~BotLevelPlay();
  // Plays up to `frames` of the bot's frames (a tenth of a game second each); false once the level
  // is over (or never started), when Finish() tells how it went.
  bool Step(int frames);
  LevelBotResult Finish();
  engine::World& world() { return *world_; }

 private:
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PlayRecorder> recorder_;
  LevelBot* bot_ = nullptr;
  int framesLeft_ = 0;
  int frame_ = 0;
  bool trace_ = false;
};

// The table RunBot prints: its heading, and one level's line.
inline constexpr const char* kBotTableHeading = "mode  difficulty  level     result  time    coins  health\n";
std::string BotResultLine(const BotLevel& choice, const LevelBotResult& result, std::optional<unsigned> personSeed = {});

// "all" (every level at every difficulty and the training), "training", "shore" (the ShoreAssault
// scene), "M:L" (mode 1 or mode 2 easy) or "M:D:L". Empty with the reason in `error` when the text
// names no level.
std::vector<BotLevel> ParseBotLevels(const std::string& text, std::string& error);

// Plays the levels in order; returns the process exit code: 0 when the bot won every one. With
// `recordings` (a folder) each campaign level's play is recorded there as "Level_M-D-L.rec"
// (naval --replay plays it back); the training is not recorded. With `bakeSurfaces` (a folder) the
// walkable surfaces the levels bake are written there as files (engine/nav/BakedSurfaceFile.h).
// `personSeed` set: the bot plays with a person's hand (LevelBotHand::Person) from that seed.
int RunBot(const std::vector<BotLevel>& levels, const std::string& recordings, std::ostream& out,
           const std::string& bakeSurfaces = {}, std::optional<unsigned> personSeed = {});

}  // namespace naval

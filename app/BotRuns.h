#pragma once
// naval --bot: the level bot plays levels headless, each in a fresh World (a fresh game), and
// prints one line per level: mode, difficulty, level, won or lost, time, coins, health left.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace naval {

// One level to play: mode 1 or 2 (0 for the training), difficulty 0 easy, 1 medium, 2 hard
// (mode 2 only), level number.
struct BotLevel {
  int mode = 1;
  int difficulty = 0;
  int level = 1;
  std::string scene;  // a scene of its own instead (the shore assault, "shore"), played as it opens
};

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

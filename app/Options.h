#pragma once
#include <optional>
#include <ostream>
#include <string>

namespace naval {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // the terminal shows the game's running commentary too (the log file always has it)
  std::string scene;       // empty: build index 0
  int frames = 600;        // headless: frames to run (the demo: until the pilot is done); in a window only when given
  bool framesGiven = false;
  std::string dataDir;     // where saved progress lives (default: the XDG data folder)
  std::string screenshot;  // write a PNG of the last frame and exit
  bool checkAssets = false;  // check every scene and template file, list the problems and exit
  bool demo = false;         // a demo pilot plays the levels (starts in the level scene)
  bool watch = false;        // in the window: scene file edits read at each scene load, problems on screen
  std::string bot;           // --bot LEVEL: the level bot plays these levels headless (app/BotRuns.h)
  std::string bakeSurfaces;  // with --bot: write the walkable surfaces the levels bake into this folder
  std::optional<unsigned> person;  // with --bot: play with a person's hand from this seed (LevelBotHand)
  int ship = 1;              // with --bot: the ship the bot sails, 1..5 in the ship selection's order
  bool shipGiven = false;
  int levels = 3;            // demo: levels won before it quits; 0 plays on until stopped (soak runs)
  // Window choices over the settings file's (--settings FILE, default the XDG config folder).
  std::string settingsFile;
  int width = 0, height = 0;  // 0: from the settings file
  int fullscreen = -1;        // -1 settings file, 0 --windowed, 1 --fullscreen
  bool noVsync = false;
  std::string quality;  // "low", "medium", "high"; empty: the settings file's
  // Recorded plays (engine/replay/README.md).
  std::string record;   // write this run's play to the file
  std::string replay;   // play the file back and check its hashes
  int speed = 1;        // replay in a window: recorded frames per drawn frame
  unsigned seed = 0x5EA5EA5Eu;  // the world's random seed (a replay takes the recording's)
};

// False (after printing why) on a bad command line.
bool ParseOptions(int argc, char** argv, Options& out);
void PrintUsage(std::ostream& out);

}  // namespace naval

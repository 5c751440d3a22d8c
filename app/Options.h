#pragma once
#include <ostream>
#include <string>

namespace naval {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;       // empty: build index 0
  int frames = 600;        // headless only
  std::string dataDir;     // where saved progress lives (default: the XDG data folder)
  std::string screenshot;  // write a PNG of the last frame and exit
  bool checkAssets = false;  // check every scene and template file, list the problems and exit
};

// False (after printing why) on a bad command line.
bool ParseOptions(int argc, char** argv, Options& out);
void PrintUsage(std::ostream& out);

}  // namespace naval

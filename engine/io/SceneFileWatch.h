#pragma once
// Watching the scene and template files while a designer edits them (naval --watch). Poll() looks
// at the modification times and sizes of assets/scenes/*.json and assets/prefabs/*.json (the
// desktop front end calls it about once a second, between frames, never from inside the game's
// simulation); when any file changed, appeared or went, every file is checked again, as
// `naval --check-assets` would, in a world of its own so that the running game is not touched.
// The problems are kept per file for the screen to show; a fixed file drops out of the list.
// The game itself picks the edits up at the next scene load (SceneLoader::SetWatching). Given the
// game's loader, the check reads a broken file's last good version as the game would, so that the
// scenes using it are not listed for a problem that is not theirs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SceneLoader;

struct FileProblems {
  std::string file;                // as error lines name it: "assets/prefabs/Ship.json"
  std::vector<std::string> lines;  // the error lines, each starting with the file's name
  bool lastGoodInPlay = false;     // loads read the file's last good version
};

class SceneFileWatch {
 public:
  // Looks at the files; true when they changed since the last look (the first always counts)
  // and were checked again. `game`: the running game's loader, whose last good versions count.
  bool Poll(const SceneLoader* game = nullptr);

  // Files with problems, by file name.
  const std::vector<FileProblems>& problems() const { return problems_; }
  // Times every file was checked.
  int checks() const { return checks_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::map<std::string, Stamp> Look();
  void CheckAll(const SceneLoader* game);

  std::map<std::string, Stamp> stamps_;  // by path
  bool looked_ = false;
  std::vector<FileProblems> problems_;
  int checks_ = 0;
};

}  // namespace engine

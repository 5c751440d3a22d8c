#pragma once
// Records a play of a world into a file (PlayFile.h): every frame's length, input, screen and
// window focus notices, and the world's state hash each time a whole second of game time has
// passed, plus one after the last frame.
//
//   PlayHeader header = PlayRecorder::HeaderFor(world, scene, demo, build);  // before the scene loads
//   ... load the scene ...
//   PlayRecorder recorder;
//   if (!recorder.Start(world, "play.rec", header, error)) ...
//   for (...) recorder.Step(1.0f / 60);  // in place of world.Step
//   recorder.Finish(error);
#include <string>

#include "engine/replay/PlayFile.h"

namespace engine {

class World;

class PlayRecorder {
 public:
  PlayRecorder() = default;
  ~PlayRecorder();
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // The header of a play starting now: the world's seed and fixed step, and its saved progress.
  static PlayHeader HeaderFor(World& world, std::string scene, bool demo, std::string build);

  // Opens the file and starts watching the world's input. False with one line in `error`.
  bool Start(World& world, const std::string& path, const PlayHeader& header, std::string& error);
  bool recording() const { return world_ != nullptr; }
  // The window's focus changed; the world heard it before the next frame.
  void NoticeFocus(bool focused);
  // Runs one frame of the world that lasted `dt` real seconds, and records it.
  void Step(float dt);
  // Hashes the state after the last frame and closes the file.
  bool Finish(std::string& error);

 private:
  void Unhook();

  World* world_ = nullptr;
  PlayWriter writer_;
  PlayFrame pending_;
  long long lastSecond_ = 0;
  std::uint32_t lastCheck_ = 0;
};

}  // namespace engine

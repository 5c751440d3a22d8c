#pragma once
// The file of a recorded play: what the game started from (scene, seed, saved progress, build),
// every frame's length and input, and a state hash every second of game time. The byte layout is
// in README.md next to this file. PlayWriter streams a file out frame by frame; PlayReader checks a
// whole file first (size limit, magic, version, checksum, end record, no bytes after it) and then
// hands the frames back one by one.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SizeLimits.h"
#include "engine/input/InputFrame.h"

namespace engine {

// 2 added the demo pilot's level count; files of version 1 still play (as the three levels it
// always played then).
inline constexpr std::uint16_t kPlayFormatVersion = 2;
// Files above SizeLimits::kReplayFileBytes are refused before a byte is read.

struct PlayHeader {
  std::string build;  // the recording program's build identity
  std::string scene;  // the scene the play starts in
  std::uint32_t seed = 0;
  bool demo = false;  // the demo pilot played
  // Levels the demo pilot wins before it stops (0: it plays on until the recording ends); a
  // replay's pilot must stop where the recorded one did.
  std::uint32_t demoLevels = 3;
  float fixedDeltaTime = 0;  // s
  // The saved progress the play started from (every key of the store); a replay starts from it
  // in memory and never touches the player's own progress.
  std::map<std::string, int> store;
};

struct PlayFrame {
  float dt = 0;  // real seconds the frame lasted
  int screenWidth = 0, screenHeight = 0;  // pixels
  float screenDpi = 0;
  std::vector<bool> focusChanges;  // window focus notices heard before the frame (true: gained)
  InputFrame input;
};

// The world's StateHash after `frame` frames.
struct PlayCheck {
  std::uint32_t frame = 0;
  std::uint64_t hash = 0;
  bool operator==(const PlayCheck&) const = default;
};

class PlayWriter {
 public:
  // Creates `path` and writes the header. False with one line in `error`.
  bool Open(const std::string& path, const PlayHeader& header, std::string& error);
  void WriteFrame(const PlayFrame& frame);
  // A hash of the state after the frames written so far.
  void WriteCheck(std::uint64_t hash);
  // The end record (frame count and checksum); the file is complete after it.
  bool Finish(std::string& error);
  std::uint32_t frames() const { return frames_; }

 private:
  void Put(const std::string& bytes);
  std::uint32_t NameId(const std::string& name, std::string& out);

  std::ofstream out_;
  std::string path_;
  std::uint32_t crc_ = 0;
  std::uint32_t frames_ = 0;
  bool firstFrame_ = true;
  PlayFrame previous_;
  std::map<std::string, std::uint32_t, std::less<>> names_;
};

class PlayReader {
 public:
  // Reads and checks all of `path`. False with one line in `error` naming what is wrong.
  bool Open(const std::string& path, std::string& error);

  const PlayHeader& header() const { return header_; }
  std::uint32_t frameCount() const { return frameCount_; }
  const std::vector<PlayCheck>& checks() const { return checks_; }
  // The next frame, in order (after a successful Open); false after the last.
  bool Next(PlayFrame& frame);

 private:
  struct Cursor;
  bool Parse(std::string& error);

  std::string bytes_;
  std::size_t framesStart_ = 0;
  std::size_t position_ = 0;
  PlayHeader header_;
  std::uint32_t frameCount_ = 0;
  std::vector<PlayCheck> checks_;
  PlayFrame current_;
  std::vector<std::string> names_;
};

}  // namespace engine

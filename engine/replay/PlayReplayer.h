#pragma once
// Plays a recorded play back into a fresh world: each frame gets its recorded length, input,
// screen and focus notices, and the world's state hash is compared wherever the recording holds
// one. The first hash that differs ends the replay and names its frame.
//
//   PlayReader reader;  if (!reader.Open(file, error)) ...   // the world set up from reader.header()
//   PlayReplayer replay(world, reader);
//   while (replay.StepFrame()) {}
//   replay.mismatch()  // none: every hash matched
#include <cstdint>
#include <optional>

#include "engine/replay/PlayFile.h"

namespace engine {

class World;

class PlayReplayer {
 public:
  PlayReplayer(World& world, PlayReader& reader);
  ~PlayReplayer();
  PlayReplayer(const PlayReplayer&) = delete;
  PlayReplayer& operator=(const PlayReplayer&) = delete;

  // Runs the next recorded frame and checks a hash due after it. False once every frame has run
  // or a hash differed.
  bool StepFrame();

  std::uint32_t framesPlayed() const { return played_; }
  std::uint32_t checksMatched() const { return matched_; }
  // The first recorded hash the replay did not reproduce.
  const std::optional<PlayCheck>& mismatch() const { return mismatch_; }

 private:
  World& world_;
  PlayReader& reader_;
  PlayFrame frame_;
  std::uint32_t played_ = 0;
  std::uint32_t matched_ = 0;
  std::size_t nextCheck_ = 0;
  std::optional<PlayCheck> mismatch_;
};

}  // namespace engine
